#!/usr/bin/env bash
# The Python package: builds libtintora_batch in build/python, then runs the
# pytest suite (identity with the exports, shapes and errors, the Dask
# LocalCluster, the offline install) with Debian's Python. python.packages
# also brings OpenBLAS, so that bench/bench_python.py compares with numpy on
# the BLAS its users have rather than the reference one.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
# The tool's reader (libtintora_reader, for tintora.read) is built beside it, and
# the tool, which the install test installs with the rest.
cmake -S . -B build/python -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF \
  -DTINTORA_BUILD_TOOLS=ON >/dev/null
cmake --build build/python --target tintora_batch tintora_reader tintora_tool -j"$jobs" >/dev/null
export TINTORA_LIBRARY_DIR="$PWD/build/python/batch" PYTHONDONTWRITEBYTECODE=1
/usr/bin/python3 -m pytest -q -p no:cacheprovider tests/python
