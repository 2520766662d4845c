#!/usr/bin/env bash
# The Windows distribution: builds the zip with scripts/package-windows.sh,
# unpacks it, builds the Windows host tests against each unpacked tree (its
# CMake package and import libraries) and runs them under wine with the DLLs
# from the zip: GetProcAddress binding of all 86 exports (transcript compared
# with the Linux build), the import libraries of both DLLs with mingw and as
# MSVC links (clang and lld-link), the version resources, and Free Pascal
# programs calling every function through the Pascal unit (win32 and win64).
#
#   bash scripts/suites/windows_package.sh
#
# Reuses build/windows-<arch> and build/windows-linux-ref of the windows
# suite when they are there.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
fail() { echo "windows_package: FAIL: $*"; exit 1; }

for tool in i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix wine zip unzip clang lld-link llvm-dlltool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "windows_package suite skipped: $tool is not installed (the windows suite installs mingw-w64 and wine)"
    exit 0
  fi
done

work=build/windows-package
rm -rf "$work"
mkdir -p "$work"
bash scripts/package-windows.sh "$work"
zip=$(ls "$work"/tintora-*-windows.zip)
unzip -q "$zip" -d "$work/unpacked"
tree=$(ls -d "$work"/unpacked/tintora-*-windows)
for f in README.md LICENSE CHANGELOG.md windows.md pascal/Tintora.pas; do
  [ -f "$tree/$f" ] || fail "the zip has no $f"
done
[ -f "$tree/api/index.html" ] || ! command -v doxygen >/dev/null || fail "the zip has no API reference"

ref=build/windows-linux-ref
if [ ! -x "$ref/host/compare_transcripts" ]; then
  echo "== windows_package: Linux reference build"
  cmake -S . -B "$ref" -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF \
    -DCMAKE_INSTALL_PREFIX="$root/$ref/install" >/dev/null
  cmake --build "$ref" -j"$jobs" >/dev/null
  rm -rf "$ref/install"
  cmake --install "$ref" >/dev/null
  cmake -S tests/windows -B "$ref/host" -DCMAKE_BUILD_TYPE=Release \
    -DTintora_DIR="$root/$ref/install/lib/cmake/Tintora" >/dev/null
  cmake --build "$ref/host" -j"$jobs" >/dev/null
fi

for arch in i686 x86_64; do
  case $arch in i686) dest=x86 ;; x86_64) dest=x64 ;; esac
  echo "== windows_package $arch: hosts against the unpacked $dest tree"
  cmake -S tests/windows -B "$work/host-$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTintora_DIR="$root/$tree/$dest/lib/cmake/Tintora" >/dev/null
  cmake --build "$work/host-$arch" -j"$jobs" --target host_test implib_host batch_implib_host version_info >/dev/null
  cp "$tree/$dest/bin/"*.dll "$work/host-$arch/"
done

# The MSVC way: clang for the msvc targets and lld-link, which applies
# link.exe's rules (/SAFESEH on 32-bit x86), against the zip's .lib files;
# kernel32's import library in the same short format, made by llvm-dlltool.
for arch in i686 x86_64; do
  case $arch in
    i686) dest=x86 machine=i386 kill=-k k32="ExitProcess@4 GetModuleHandleA@4 GetProcAddress@8" ;;
    x86_64) dest=x64 machine=i386:x86-64 kill= k32="ExitProcess GetModuleHandleA GetProcAddress" ;;
  esac
  msvc=$work/msvc-$arch
  mkdir -p "$msvc"
  { echo "LIBRARY kernel32.dll"; echo "EXPORTS"; printf '%s\n' $k32; } >"$msvc/kernel32.def"
  # shellcheck disable=SC2086
  llvm-dlltool -m $machine $kill -d "$msvc/kernel32.def" -l "$msvc/kernel32.lib"
  clang --target=$arch-pc-windows-msvc -O2 -ffreestanding -msse2 -ffp-contract=off -Werror \
    -I"$tree/$dest/include" -Isrc -c tests/windows/msvc_host.c -o "$msvc/msvc_host.obj"
  lld-link /nologo /subsystem:console /entry:mainCRTStartup /nodefaultlib /out:"$msvc/msvc_host.exe" \
    "$msvc/msvc_host.obj" "$tree/$dest/lib/Tintora.lib" "$tree/$dest/lib/libtintora_batch.lib" \
    "$msvc/kernel32.lib" || fail "$arch: lld-link against the zip's .lib files"
  cp "$tree/$dest/bin/"*.dll "$msvc/"
done

export WINEPREFIX=$root/build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT
mkdir -p "$WINEPREFIX"
stop_wine
wineserver -p </dev/null >/dev/null 2>&1 || fail "wineserver does not start"
wineboot -i </dev/null >/dev/null 2>&1 || fail "wineboot cannot set up $WINEPREFIX"

status=0
transcripts=""
for arch in i686 x86_64; do
  host=$work/host-$arch
  echo "== windows_package $arch: under wine, DLLs from the zip"
  (cd "$host" && wine ./host_test.exe transcript.txt </dev/null) || status=1
  (cd "$host" && wine ./implib_host.exe </dev/null) || status=1
  (cd "$host" && wine ./batch_implib_host.exe </dev/null) || status=1
  version=$(sed -n 's/^project(Tintora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  (cd "$host" && wine ./version_info.exe "$version" Tintora.dll libtintora_batch.dll </dev/null) || status=1
  if (cd "$work/msvc-$arch" && wine ./msvc_host.exe </dev/null); then
    echo "windows_package $arch: a host linked by lld-link against Tintora.lib and libtintora_batch.lib runs"
  else
    echo "FAIL: $arch: the host linked by lld-link reports $? failures"
    status=1
  fi
  transcripts="$transcripts $arch=$host/transcript.txt"
done
# shellcheck disable=SC2086
"$ref/host/compare_transcripts" $transcripts || status=1

echo "== windows_package: the Pascal unit in Free Pascal Windows programs, DLLs from the zip"
if command -v ppcx64 >/dev/null 2>&1 && ls -d /usr/share/fpcsrc/3.* >/dev/null 2>&1; then
  bash tests/fpc/windows_unit_host.sh . "$tree" build/fpc-windows || status=1
else
  echo "windows_package: Free Pascal or its sources (fp-compiler, fpc-source) missing: no Pascal Windows host"
  status=1
fi
[ "$status" -eq 0 ] || fail "see the failures above"
echo "== windows_package: $(basename "$zip") unpacked and tested under wine"
