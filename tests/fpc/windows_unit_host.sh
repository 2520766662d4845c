#!/usr/bin/env bash
# The Pascal unit on Windows: Free Pascal programs in Delphi mode, compiled for
# win32 (stdcall) and win64, call every export and batch form through
# bindings/pascal/Tintora.pas against the DLLs of an unpacked Windows
# distribution, under wine; a C program cross-compiled against the same tree's
# headers and import libraries makes the same calls, and the transcripts must
# be equal bit for bit.
#
#   windows_unit_host.sh SOURCE_ROOT DISTRIBUTION_TREE WORK_DIR
#
# Debian ships Free Pascal for Linux only. Its fpc-source package has the
# sources of the run-time library and the compiler, so this builds the win64
# RTL with the installed x86-64 compiler, an i386 cross compiler from the
# compiler sources and the win32 RTL with that (about a minute). A running
# wine session (WINEPREFIX) is expected.
set -euo pipefail
source=$(cd "$1" && pwd) tree=$(cd "$2" && pwd) work=$3
fpcsrc=$(ls -d /usr/share/fpcsrc/3.* 2>/dev/null | tail -n 1)
[ -n "$fpcsrc" ] || { echo "windows_unit_host: no Free Pascal sources (package fpc-source)"; exit 1; }
fpcversion=$(basename "$fpcsrc")
mkdir -p "$work"
work=$(cd "$work" && pwd)
src=$work/src

if [ ! -f "$src/rtl/units/x86_64-win64/system.ppu" ] || [ ! -f "$src/rtl/units/i386-win32/system.ppu" ]; then
  rm -rf "$src"
  mkdir -p "$src"
  cp -r "$fpcsrc/rtl" "$fpcsrc/compiler" "$src/"
  # Debian's source tree lacks the per-processor make fragments and the
  # compiler's message tables, which the upstream build generates.
  for cpu in i386 x86_64; do
    printf 'CPUNAMES=%s setjump setjumph math set int64p\nCPUINCNAMES=$(addsuffix .inc,$(CPUNAMES))\n' \
      "$cpu" >"$src/rtl/$cpu/makefile.cpu"
  done
  (cd "$src/rtl" && fpcmake -Tall -r >/dev/null)
  echo "windows_unit_host: win64 run-time library"
  make -C "$src/rtl" all OS_TARGET=win64 CPU_TARGET=x86_64 FPC=ppcx64 \
    BINUTILSPREFIX=x86_64-w64-mingw32- >"$work/rtl-win64.log" 2>&1 ||
    { tail -n 20 "$work/rtl-win64.log"; exit 1; }
  echo "windows_unit_host: i386 cross compiler"
  compiler=$src/compiler
  mkdir -p "$compiler/out/units"
  ppcx64 -v0 -FE"$compiler/out" -FU"$compiler/out/units" "$compiler/utils/msg2inc.pp" >"$work/msg2inc.log" 2>&1
  (cd "$compiler" &&
    ./out/msg2inc "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/fpc/$fpcversion/msg/errore.msg" . msg >/dev/null &&
    mv .txt.inc msgtxt.inc && rm -f .idx.inc)
  (cd "$compiler" && ppcx64 -v0 -O2 -dI386 -Fui386 -Fux86 -Fusystems -Fiincludes -Fii386 -Fix86 \
    -FEout -FUout/units -oppcross386 pp.pas >"$work/compiler.log" 2>&1) ||
    { tail -n 20 "$work/compiler.log"; exit 1; }
  echo "windows_unit_host: win32 run-time library"
  make -C "$src/rtl" all OS_TARGET=win32 CPU_TARGET=i386 FPC="$compiler/out/ppcross386" \
    BINUTILSPREFIX=i686-w64-mingw32- >"$work/rtl-win32.log" 2>&1 ||
    { tail -n 20 "$work/rtl-win32.log"; exit 1; }
fi

python3 "$source/tests/fpc/generate_unit_cases.py" "$source" "$work/cases"
status=0
for arch in i686 x86_64; do
  case $arch in
    i686) dest=x86 fpc="$src/compiler/out/ppcross386 -Twin32" units=i386-win32 cflags="-msse2 -mfpmath=sse" ;;
    x86_64) dest=x64 fpc="ppcx64 -Twin64" units=x86_64-win64 cflags="" ;;
  esac
  dir=$work/$arch
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$work/cases/unit_host.pas" "$tree/$dest/bin/"*.dll "$dir/"
  # shellcheck disable=SC2086
  (cd "$dir" && $fpc -v0 -O2 -Sew -Fu"$src/rtl/units/$units" -Fu"$source/bindings/pascal" -FU. -FE. \
    unit_host.pas >"$dir/fpc.log" 2>&1) || { cat "$dir/fpc.log"; exit 1; }
  # shellcheck disable=SC2086
  $arch-w64-mingw32-gcc-posix -std=c99 -O2 -ffp-contract=off $cflags -I"$tree/$dest/include" \
    -o "$dir/reference.exe" "$work/cases/unit_host_reference.c" \
    "$tree/$dest/lib/libtintora_batch.lib" "$tree/$dest/lib/Tintora.lib" -static
  convention=$(cd "$dir" && wine ./unit_host.exe --convention </dev/null 2>/dev/null | tr -d '\r')
  expected=cdecl
  [ $arch = i686 ] && expected=stdcall
  if [ "$convention" != "$expected" ]; then
    echo "FAIL: $arch: the unit declares $convention, not $expected"
    status=1
  fi
  (cd "$dir" && wine ./unit_host.exe </dev/null 2>/dev/null | tr -d '\r' >pascal.txt)
  (cd "$dir" && wine ./reference.exe </dev/null 2>/dev/null | tr -d '\r' >c.txt)
  calls=$(wc -l <"$dir/c.txt")
  if [ "$calls" -ne 326 ] || ! cmp -s "$dir/pascal.txt" "$dir/c.txt"; then
    diff "$dir/pascal.txt" "$dir/c.txt" | cut -c1-160 | head -n 10 || true
    echo "FAIL: $arch: the Pascal unit's calls ($calls lines) differ from the C calls"
    status=1
  else
    echo "windows_unit_host $arch: 326 calls through Tintora.pas ($convention; Free Pascal, Delphi mode) equal the C calls"
  fi
done
exit $status
