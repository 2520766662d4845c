#!/usr/bin/env bash
# The long verification of the correctly rounded maths functions (not part of
# CI): tintora::crmath against MPFR on 10^9 arguments per function by default
# (tests/frame/crmath/soak.cpp says how they are drawn). Builds the library
# (Release) and the soak program, then runs it; the options go to the program:
#
#   scripts/crmath-soak.sh                                    # all seven, 10^9 each, 8 threads,
#                                                             # cheapest first (Exp ... Pow)
#   scripts/crmath-soak.sh --functions=Exp,Log --count=2e9 --threads=4
#   scripts/crmath-soak.sh --first-seed=100000                # a disjoint share for a second machine
#
# Progress and mismatches are written to the soak directory (TINTORA_SOAK_DIR,
# default build/soak/run): rerun the same command to resume after a stop.
# Needs MPFR and GMP (Debian libmpfr-dev libgmp-dev). Exit status 1 when any
# result differs from MPFR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TINTORA_SOAK_BUILD:-$root/build/soak}
run=${TINTORA_SOAK_DIR:-$build/run}
jobs=${TINTORA_SOAK_JOBS:-8}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF \
  -DTINTORA_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" --target tintora_static -j"$jobs" >/dev/null
crmath=$root/tests/frame/crmath
c++ -std=c++17 -O2 -ffp-contract=off -Wall -Wextra -I"$root/src" -I"$root/tests" \
  -o "$build/crmath_soak" "$crmath/soak.cpp" "$crmath/crmath_reference.cpp" \
  "$crmath/traced_arguments.cpp" "$build/libtintora_static.a" -lmpfr -lgmp -pthread

mkdir -p "$run"
cd "$run"
echo "crmath soak: $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo "no git"), progress in $run/soak-progress.txt"
exec "$build/crmath_soak" "$@"
