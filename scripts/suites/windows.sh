#!/usr/bin/env bash
# The Windows DLLs: cross-builds 32-bit and 64-bit Tintora.dll with mingw-w64,
# checks what they import and export, runs the Windows host tests under wine
# and compares every call's results with the Linux build, bit for bit.
#
#   bash scripts/suites/windows.sh      (from anywhere; needs root or sudo for apt)
#
# Build directories: build/windows-i686, build/windows-x86_64 (each with its
# install tree and host programs), build/windows-linux-ref (the Linux side of
# the comparison) and build/wineprefix (the wine session's prefix).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)

# ---- Packages ---------------------------------------------------------------
# shellcheck source=scripts/lib/suite-packages.sh
. scripts/lib/suite-packages.sh
suite_packages windows g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64 wine32:i386 || exit 0

# ---- Cross builds -------------------------------------------------------------
fail() { echo "windows: FAIL: $*"; exit 1; }

build_dll() { # arch, build directory
  local arch=$1 dir=$2
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTINTORA_WERROR=ON -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_INSTALL_PREFIX="$root/$dir/install" >/dev/null
  cmake --build "$dir" -j"$jobs" --target tintora >/dev/null
}

for arch in i686 x86_64; do
  dir=build/windows-$arch
  objdump=$arch-w64-mingw32-objdump
  echo "== windows $arch: build"
  build_dll "$arch" "$dir"
  cmake --build "$dir" -j"$jobs" >/dev/null
  rm -rf "$dir/install"
  cmake --install "$dir" >/dev/null
  dll=$dir/install/bin/Tintora.dll
  [ -f "$dll" ] || fail "$arch: no bin/Tintora.dll in the install tree"
  [ -f "$dir/install/lib/Tintora.lib" ] || fail "$arch: no lib/Tintora.lib installed with the DLL"

  # Only system DLLs imported.
  imports=$($objdump -p "$dll" | sed -n 's/^\tDLL Name: //p' | sort -u | tr '\n' ' ')
  for i in $imports; do
    case $(echo "$i" | tr '[:upper:]' '[:lower:]') in
      kernel32.dll | msvcrt.dll | ntdll.dll | api-ms-win-*) ;;
      *) fail "$arch: Tintora.dll imports $i (imports: $imports)" ;;
    esac
  done
  echo "windows $arch: imports $imports"

  # Every object of the library compiled for exact double arithmetic, and on
  # 32-bit x86 with SSE2 instead of x87.
  python3 - "$dir/compile_commands.json" "$arch" <<'EOF'
import json, sys
commands = json.load(open(sys.argv[1]))
need = ["-ffp-contract=off"] + (["-msse2", "-mfpmath=sse"] if sys.argv[2] == "i686" else [])
objs = [c for c in commands if "/src/" in c["file"]]
bad = [c["file"] for c in objs if any(f not in c["command"].split() for f in need) or "fast-math" in c["command"].replace("-fno-fast-math", "")]
if not objs or bad:
    sys.exit("objects without %s: %s" % (" ".join(need), bad or "no library objects found"))
print("windows %s: %d library objects compiled with %s" % (sys.argv[2], len(objs), " ".join(need)))
EOF

  # No maths function of the C runtime in the DLL: the library's pow, exp,
  # log, log10, sin, cos and atan2 are its own, and sqrt is the SSE2
  # instruction. Neither an import (msvcrt's) nor a function linked in from
  # mingw-w64's static runtime (its x87 pow, exp, log10, ...) may appear.
  { $objdump -p "$dll"; echo "==== disassembly"; $objdump -d --no-show-raw-insn "$dll"; } | python3 -c '
import re, sys
math = re.compile(r"^_*(acos|asin|atan|atan2|cos|sin|tan|sincos|acosh|asinh|atanh|cosh|sinh|tanh|exp|exp2|exp10|expm1|"
                  r"log|log10|log1p|log2|logb|pow|pow10|powi|sqrt|cbrt|hypot|erf|erfc|lgamma|tgamma)(f|l)?(_internal)?(@[0-9]+)?$")
imports, defined, part = set(), set(), "imports"
for line in sys.stdin:
    if line.startswith("==== disassembly"):
        part = "code"
    elif part == "imports":
        m = re.match(r"^\s+[0-9a-f]+\s+[0-9]+\s+(\S+)\s*$", line)
        if m and math.match(m.group(1)):
            imports.add(m.group(1))
    else:
        m = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if m and math.match(m.group(1)):
            defined.add(m.group(1))
if imports or defined:
    sys.exit("maths functions of the C runtime in Tintora.dll: imported %s, linked in %s" % (sorted(imports), sorted(defined)))
print("windows %s: no maths function of the C runtime imported or linked in" % sys.argv[1])
' "$arch"

  # Equal sources give equal bytes: a second build from scratch.
  again=build/windows-$arch-again
  rm -rf "$again"
  build_dll "$arch" "$again"
  cmp -s "$dir/Tintora.dll" "$again/Tintora.dll" || fail "$arch: two builds of Tintora.dll differ"
  cmp -s "$dir/Tintora.lib" "$again/Tintora.lib" || fail "$arch: two builds of Tintora.lib differ"
  rm -rf "$again"
  echo "windows $arch: rebuilt from scratch, Tintora.dll and Tintora.lib identical ($(sha256sum "$dll" | cut -c1-16))"

  # The host programs, built against the install tree.
  cmake -S tests/windows -B "$dir/host" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTintora_DIR="$root/$dir/install/lib/cmake/Tintora" >/dev/null
  cmake --build "$dir/host" -j"$jobs" >/dev/null
  cp "$dll" "$dir/host/"
done

echo "== windows: Linux reference build"
ref=build/windows-linux-ref
cmake -S . -B "$ref" -DCMAKE_BUILD_TYPE=Release -DTINTORA_WERROR=ON -DTINTORA_BUILD_TESTS=OFF \
  -DTINTORA_BUILD_TOOLS=OFF -DCMAKE_INSTALL_PREFIX="$root/$ref/install" >/dev/null
cmake --build "$ref" -j"$jobs" >/dev/null
rm -rf "$ref/install"
cmake --install "$ref" >/dev/null
cmake -S tests/windows -B "$ref/host" -DCMAKE_BUILD_TYPE=Release -DTintora_DIR="$root/$ref/install/lib/cmake/Tintora" >/dev/null
cmake --build "$ref/host" -j"$jobs" >/dev/null

# ---- Wine session -------------------------------------------------------------
# One session for all runs, started with every output sent to /dev/null: the
# helper processes it starts (wineserver, services, winedevice) outlive each
# program and would otherwise hold the caller's output pipe open.
export WINEPREFIX=$root/build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT
echo "== windows: starting wine ($WINEPREFIX)"
mkdir -p "$WINEPREFIX"
stop_wine # a session left over from an interrupted run
wineserver -p </dev/null >/dev/null 2>&1 || fail "wineserver does not start"
wineboot -i </dev/null >/dev/null 2>&1 || fail "wineboot cannot set up $WINEPREFIX"

status=0
transcripts=""
for arch in i686 x86_64; do
  host=build/windows-$arch/host
  echo "== windows $arch: host test under wine"
  (cd "$host" && wine ./host_test.exe transcript.txt </dev/null) || status=1
  echo "== windows $arch: host linked through the import library"
  (cd "$host" && wine ./implib_host.exe </dev/null) || status=1
  transcripts="$transcripts $arch=$host/transcript.txt"
done

echo "== windows: comparison with the Linux build (bit for bit)"
# shellcheck disable=SC2086
"$ref/host/compare_transcripts" $transcripts || status=1

[ "$status" -eq 0 ] || fail "see the failures above"
echo "== windows: all checks passed"
