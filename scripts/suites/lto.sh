#!/usr/bin/env bash
# A distribution's package build: link-time optimisation and -O3 in the
# packager's flags. Only the shared library and the golden program are built;
# every export's hash must equal the reference, and no object of the library
# may carry LTO bytecode.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build/lto
flags="-O3 -flto=auto -ffat-lto-objects"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTINTORA_WERROR=ON -DTINTORA_BUILD_TOOLS=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="-flto=auto" -DCMAKE_EXE_LINKER_FLAGS="-flto=auto" >/dev/null
cmake --build "$dir" --target tintora golden_dump -j"$(nproc 2>/dev/null || echo 2)" >/dev/null

# The flags really reached the compiler, and -fno-lto after them.
grep -q -- "-flto=auto" "$dir/CMakeFiles/tintora_objects.dir/flags.make" || {
  echo "lto: the packager's flags did not reach the library's objects"; exit 1; }
objects=$(find "$dir/CMakeFiles/tintora_objects.dir" -name '*.o')
[ -n "$objects" ] || { echo "lto: no library objects found"; exit 1; }
with_bytecode=""
for o in $objects; do
  if readelf -SW "$o" | grep -q '\.gnu\.lto_'; then with_bytecode="$with_bytecode $o"; fi
done
[ -z "$with_bytecode" ] || { echo "lto: objects with LTO bytecode:$with_bytecode"; exit 1; }
echo "lto: $(echo "$objects" | wc -l) library objects built with '$flags', none with LTO bytecode"

"$dir/tests/golden_dump" --compare tests/golden/golden_hashes.txt >/dev/null
