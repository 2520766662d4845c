#!/usr/bin/env bash
# Builds the library and the tintora tool, then prints the colorimetry of the
# bundled 24-patch chart measurements (D50, 2 degree observer).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
exec build/release/tools/tintora colour data/samples/chart24-ohta1997.txt --illuminant D50/2 "$@"
