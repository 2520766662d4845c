#!/usr/bin/env bash
# Runs the libFuzzer target over all exports for a bounded time (120 s by
# default; TINTORA_FUZZ_SECONDS=1800 for a long run), starting from the
# committed seed corpus. A crash, a sanitizer report or a leak fails the run
# and leaves the reproducer in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${TINTORA_FUZZ_SECONDS:-120}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTINTORA_FUZZ=ON -DTINTORA_SANITIZE=address,undefined \
  -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_exports -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
rm -rf build/fuzz/corpus build/fuzz/artifacts
mkdir -p build/fuzz/corpus build/fuzz/artifacts
cp tests/fuzz/corpus/* build/fuzz/corpus/
build/fuzz/tests/fuzz/fuzz_exports -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix=build/fuzz/artifacts/ -max_len=4096 build/fuzz/corpus 2>&1 | tail -n 25
echo "fuzz: no crash in ${seconds} s"
