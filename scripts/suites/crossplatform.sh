#!/usr/bin/env bash
# The same bits on every platform: the golden hashes of all 86 exports and the
# shared case list (tests/windows/export_cases.c) from
#   - the Linux x86-64 build, against tests/golden/golden_hashes.txt;
#   - the same build with glibc's code paths for processors without AVX2 and
#     FMA (GLIBC_TUNABLES), which today changes nothing the library computes;
#   - Tintora.dll, 32-bit and 64-bit (mingw-w64), under wine;
#   - aarch64 (cross-built, under qemu-user);
#   - WebAssembly (emscripten, under node): the case list only, because the
#     golden dump's random inputs come from the C++ library's distributions,
#     which emscripten's libc++ implements otherwise than libstdc++.
# The x86 builds must give the reference bit for bit. On aarch64 every bit is
# the same too except the sign of NaN results that an export's own
# arithmetic makes (inf - inf, 0 * inf): that is the processor's default NaN,
# negative on x86 and positive on Arm; there golden_dump --any-nan and
# compare_transcripts --any-nan compare against the x86-64 build.
#
#   bash scripts/suites/crossplatform.sh     (from anywhere; needs root or sudo for apt)
#
# Build directories under build/crossplatform/: linux, aarch64, mingw-i686,
# mingw-x86_64 (each with its install tree and host programs), wineprefix.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)
start=$SECONDS
top=build/crossplatform
golden=$root/tests/golden/golden_hashes.txt

# ---- Packages ---------------------------------------------------------------
# qemu-user and the aarch64 cross compiler come from crossplatform.packages
# (scripts/install-deps.sh); the Windows side needs the i386 architecture for
# wine32, as in the windows suite.
# shellcheck source=scripts/lib/suite-packages.sh
. scripts/lib/suite-packages.sh
suite_packages crossplatform qemu-user g++-aarch64-linux-gnu emscripten g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64 wine32:i386 || exit 0

fail() { echo "crossplatform: FAIL: $*"; exit 1; }
elapsed() { echo "$((SECONDS - start)) s"; }

# ---- Builds -------------------------------------------------------------------
# The library, golden_dump and an install tree for the host programs; tests
# and tools stay out (a cross build has no GoogleTest).
build() { # name, toolchain file or ""
  local name=$1 toolchain=$2 dir=$top/$1
  local args=(-DCMAKE_BUILD_TYPE=Release -DTINTORA_WERROR=ON -DTINTORA_BUILD_TESTS=OFF
    -DTINTORA_BUILD_TOOLS=OFF -DTINTORA_BUILD_GOLDEN=ON -DCMAKE_INSTALL_PREFIX="$root/$dir/install")
  [ -z "$toolchain" ] || args+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain")
  cmake -S . -B "$dir" "${args[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs" >/dev/null
  rm -rf "$dir/install"
  cmake --install "$dir" >/dev/null
  local hostArgs=(-DCMAKE_BUILD_TYPE=Release -DTintora_DIR="$root/$dir/install/lib/cmake/Tintora")
  [ -z "$toolchain" ] || hostArgs+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain")
  cmake -S tests/windows -B "$dir/host" "${hostArgs[@]}" >/dev/null
  cmake --build "$dir/host" -j"$jobs" >/dev/null
}

echo "== crossplatform: builds (linux, linux -O2, aarch64, mingw-i686, mingw-x86_64)"
build linux ""
# A distribution's build: -O2 and Debian's hardening flags instead of the
# Release -O3, where the compiler is free to order commutative operations
# differently (the NaN an addition of two NaNs keeps depends on that order).
o2=$top/linux-o2
distro_flags=$(dpkg-buildflags --get CXXFLAGS 2>/dev/null || echo "-g -O2")
cmake -S . -B "$o2" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$distro_flags" \
  -DCMAKE_C_FLAGS="$distro_flags" -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF \
  -DTINTORA_BUILD_GOLDEN=ON >/dev/null
cmake --build "$o2" -j"$jobs" --target tintora golden_dump >/dev/null
build mingw-i686 toolchain-mingw-i686.cmake
build mingw-x86_64 toolchain-mingw-x86_64.cmake
# aarch64: libtintora and golden_dump only (the batch library's kernels are
# SSE2 and AVX2 code), and the comparer compiled straight against the build.
a64=$top/aarch64
cmake -S . -B "$a64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTINTORA_WERROR=ON -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF \
  -DTINTORA_BUILD_GOLDEN=ON >/dev/null
cmake --build "$a64" -j"$jobs" --target tintora golden_dump >/dev/null
mkdir -p "$a64/host"
aarch64-linux-gnu-gcc -O2 -std=gnu99 -ffp-contract=off -fno-builtin -Wall -Wextra -Werror \
  -Itests/windows -Iinclude -Isrc tests/windows/compare_transcripts.c tests/windows/export_cases.c \
  -L"$a64" -ltintora -Wl,-rpath,"$root/$a64" -ldl -o "$a64/host/compare_transcripts"
# WebAssembly: the static library and the comparer, run by node with the
# host's files (NODERAWFS). emscripten's tools look for their node modules
# (acorn) where Debian puts them.
wasm=$top/emscripten
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$wasm" -DCMAKE_BUILD_TYPE=Release -DTINTORA_WERROR=ON -DBUILD_SHARED_LIBS=OFF \
  -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF >/dev/null
cmake --build "$wasm" -j"$jobs" --target tintora >/dev/null
emcc -O2 -std=gnu99 -ffp-contract=off -fno-builtin -Wall -Wextra -Werror -DTINTORA_STATIC \
  -Itests/windows -Iinclude -Isrc tests/windows/compare_transcripts.c tests/windows/export_cases.c \
  "$wasm/libtintora.a" -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 \
  -o "$wasm/compare_transcripts.js"
echo "crossplatform: built ($(elapsed))"

# The aarch64 library imports no maths function either (the x86-64 ones are
# checked by the frame_math_imports test, the DLLs by the windows suite).
bash tests/frame/check_math_imports.sh "$a64/libtintora.so" aarch64-linux-gnu-nm ||
  fail "the aarch64 libtintora.so imports maths functions"

status=0
check() { # label, command...: runs it and notes a failure
  local label=$1
  shift
  if "$@"; then echo "crossplatform: $label: passed"; else echo "crossplatform: $label: FAILED"; status=1; fi
}
golden_exact() { "$@" --compare "$golden" >/dev/null; }

# ---- Linux x86-64, and without the AVX2 and FMA paths --------------------------
linux=$top/linux
echo "== crossplatform: linux x86-64"
check "linux golden hashes" golden_exact "$linux/golden_dump"
check "linux -O2 (distribution flags) golden hashes" golden_exact "$o2/golden_dump"
"$linux/golden_dump" --any-nan >"$top/golden-any-nan.txt"
# The comparer itself holds the reference transcript; --save keeps it too.
check "linux transcript" "$linux/host/compare_transcripts" --save "$top/transcript-linux.txt"

# glibc >= 2.33 names the features AVX2 and FMA, older ones AVX2_Usable and
# FMA_Usable; unknown names are ignored, so both spellings go in.
tunables="glibc.cpu.hwcaps=-AVX2,-FMA,-AVX2_Usable,-FMA_Usable"
if grep -qw fma /proc/cpuinfo 2>/dev/null; then
  # The FMA bit (CPUID 1, ECX bit 12) in glibc's list of active features,
  # where the loader can print it (glibc >= 2.33).
  fmaActive() {
    env GLIBC_TUNABLES="$1" /lib64/ld-linux-x86-64.so.2 --list-diagnostics 2>/dev/null |
      sed -n 's/^x86.cpu_features.features\[0x0\].active\[0x2\]=//p'
  }
  with=$(fmaActive "") without=$(fmaActive "$tunables")
  if [ -n "$with" ] && [ $((with & 0x1000)) -ne 0 ]; then
    [ $((without & 0x1000)) -eq 0 ] || fail "GLIBC_TUNABLES=$tunables leaves FMA active"
    echo "crossplatform: glibc's FMA paths off with $tunables"
  fi
else
  echo "crossplatform: this processor has no FMA: glibc takes its other paths anyway"
fi
check "linux without AVX2/FMA golden hashes" golden_exact env GLIBC_TUNABLES="$tunables" \
  "$linux/golden_dump"
check "linux without AVX2/FMA transcript" env GLIBC_TUNABLES="$tunables" \
  "$linux/host/compare_transcripts" --save "$top/transcript-nofma.txt"

# ---- aarch64 under qemu-user ------------------------------------------------------
echo "== crossplatform: aarch64 under qemu ($(elapsed))"
qemu=(qemu-aarch64 -L /usr/aarch64-linux-gnu)
# Both programs find libtintora.so through their RUNPATH in the build tree.
check "aarch64 golden hashes (any NaN)" bash -c \
  "$(printf '%q ' "${qemu[@]}" "$a64/golden_dump") --any-nan --compare '$top/golden-any-nan.txt' >/dev/null"
check "aarch64 transcript" "${qemu[@]}" "$a64/host/compare_transcripts" --save "$top/transcript-aarch64.txt"

# ---- WebAssembly under node ------------------------------------------------------------
echo "== crossplatform: WebAssembly under node ($(elapsed))"
# emscripten 3.1 fetches its .wasm with fetch() where node has it, which does
# not take a file name; the flag gives it the file system's way back.
nodeFlags=""
node --no-experimental-fetch -e "" 2>/dev/null && nodeFlags="--no-experimental-fetch"
# shellcheck disable=SC2086
check "webassembly transcript" node $nodeFlags "$wasm/compare_transcripts.js" --save "$top/transcript-wasm.txt"

# ---- Both DLLs under wine ------------------------------------------------------------
echo "== crossplatform: Tintora.dll under wine ($(elapsed))"
export WINEPREFIX=$root/$top/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT
mkdir -p "$WINEPREFIX"
stop_wine
wineserver -p </dev/null >/dev/null 2>&1 || fail "wineserver does not start"
wineboot -i </dev/null >/dev/null 2>&1 || fail "wineboot cannot set up $WINEPREFIX"
for arch in i686 x86_64; do
  dir=$top/mingw-$arch
  cp "$dir/install/bin/Tintora.dll" "$dir/host/"
  # Run from the build tree, where golden_dump.exe finds Tintora.dll.
  check "windows $arch golden hashes" bash -c "cd '$dir' && wine ./golden_dump.exe --compare '$golden' </dev/null >/dev/null"
  (cd "$dir/host" && wine ./host_test.exe transcript.txt </dev/null >host_test.log) ||
    { echo "crossplatform: windows $arch host test failed:"; tail -n 20 "$dir/host/host_test.log"; status=1; }
done

# ---- The transcripts against the x86-64 reference --------------------------------------
echo "== crossplatform: transcripts against linux x86-64 ($(elapsed))"
check "transcripts" "$linux/host/compare_transcripts" nofma="$top/transcript-nofma.txt" \
  windows-i686="$top/mingw-i686/host/transcript.txt" windows-x86_64="$top/mingw-x86_64/host/transcript.txt" \
  webassembly="$top/transcript-wasm.txt" --any-nan aarch64="$top/transcript-aarch64.txt"

[ "$status" -eq 0 ] || fail "see the failures above ($(elapsed))"
echo "== crossplatform: all platforms agree ($(elapsed))"
