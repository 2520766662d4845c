#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows distribution: cross-builds both libraries for 32-bit and 64-bit
# Windows with mingw-w64 and packs build/tintora-<version>-windows.zip:
#
#   tintora-<version>-windows/
#     README.md LICENSE CHANGELOG.md windows.md
#     pascal/Tintora.pas  the unit for Delphi and Free Pascal
#     x86/ x64/           bin/Tintora.dll, bin/libtintora_batch.dll;
#                         include/tintora.h, include/tintora_batch.h;
#                         lib/*.def, lib/*.lib (MSVC's short import format; mingw reads
#                         them too), lib/*.dll.a (mingw, binutils' dlltool),
#                         lib/cmake/Tintora, lib/pkgconfig (both relocatable)
#     api/                the API reference (HTML, when doxygen is installed)
#
#   bash scripts/package-windows.sh [OUTPUT_DIR]     (default: build)
#
# Build directories: build/windows-i686 and build/windows-x86_64, configured
# as scripts/suites/windows.sh configures them, so that either reuses the
# other's build.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v llvm-dlltool >/dev/null 2>&1 || { echo "package-windows: llvm-dlltool (Debian package llvm) is needed"; exit 1; }
root=$PWD
out=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
version=$(sed -n 's/^project(Tintora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package-windows: no version in CMakeLists.txt"; exit 1; }
name=tintora-$version-windows
stage=$root/build/package-windows/$name
rm -rf "$root/build/package-windows"
mkdir -p "$stage"

for arch in i686 x86_64; do
  dir=build/windows-$arch
  case $arch in i686) dest=x86 ;; x86_64) dest=x64 ;; esac
  echo "== package-windows: $arch"
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTINTORA_WERROR=ON -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_INSTALL_PREFIX="$root/$dir/install" >/dev/null
  cmake --build "$dir" -j"$jobs" --target tintora tintora_batch >/dev/null
  cmake --install "$dir" --prefix "$stage/$dest" >/dev/null
  # Two import libraries per DLL. For mingw, libX.dll.a: the archive that
  # binutils' dlltool made in the build. For MSVC, X.lib in the short import
  # format that lib.exe writes, made by llvm-dlltool from the .def: binutils'
  # import objects carry no @feat.00 symbol, so a 32-bit link with /SAFESEH
  # (Visual Studio's default) refuses them. mingw's ld reads both.
  lib=$stage/$dest/lib
  mv "$lib/Tintora.lib" "$lib/libTintora.dll.a"
  mv "$lib/libtintora_batch.lib" "$lib/libtintora_batch.dll.a"
  case $arch in i686) machine=i386 kill=-k ;; x86_64) machine=i386:x86-64 kill= ;; esac
  cmake -DIN="$lib/libtintora_batch.def" -DOUT="$stage/batch-implib.def" -P cmake/TintoraBatchDef.cmake
  { echo "LIBRARY libtintora_batch.dll"; grep -v '^LIBRARY' "$stage/batch-implib.def"; } >"$stage/batch-implib-named.def"
  # shellcheck disable=SC2086
  llvm-dlltool -m $machine $kill -d "$lib/Tintora.def" -D Tintora.dll -l "$lib/Tintora.lib"
  # shellcheck disable=SC2086
  llvm-dlltool -m $machine $kill -d "$stage/batch-implib-named.def" -D libtintora_batch.dll \
    -l "$lib/libtintora_batch.lib"
  rm "$stage/batch-implib.def" "$stage/batch-implib-named.def"
  for dll in Tintora.dll libtintora_batch.dll; do
    [ -f "$stage/$dest/bin/$dll" ] || { echo "package-windows: $arch: no $dll"; exit 1; }
    # The version resource is there: its strings are UTF-16.
    strings -el "$stage/$dest/bin/$dll" | grep -qx "$version" ||
      { echo "package-windows: $arch: $dll has no version resource $version"; exit 1; }
  done
done

mkdir -p "$stage/pascal"
cp bindings/pascal/Tintora.pas "$stage/pascal/"
cp README.md LICENSE CHANGELOG.md docs/windows.md "$stage/"
if command -v doxygen >/dev/null 2>&1; then
  bash scripts/suites/docs.sh >/dev/null
  cp -r build/docs/html "$stage/api"
else
  echo "package-windows: doxygen is not installed: the zip has no API reference"
fi

# Equal inputs give equal bytes: fixed times, sorted entries, no extra fields.
find "$stage" -exec touch -h -d "@${SOURCE_DATE_EPOCH:-1798761600}" {} +
mkdir -p "$out"
zip_path=$(cd "$out" && pwd)/$name.zip
rm -f "$zip_path"
(cd "$root/build/package-windows" && find "$name" -print | LC_ALL=C sort | zip -q -X -@ "$zip_path")
echo "package-windows: $zip_path ($(du -h "$zip_path" | cut -f1))"
