#!/usr/bin/env bash
# Runs the libFuzzer target of the tool's input reader for a bounded time
# (60 s by default; TINTORA_FUZZ_SECONDS for another), starting from the
# committed seed corpus of every accepted layout and the hostile cases. A
# crash, a sanitizer report or a leak fails the run and leaves the
# reproducer in build/fuzz/reader-artifacts/. It shares the build of the
# exports' fuzz suite (same configuration), so the library is built once.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${TINTORA_FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTINTORA_FUZZ=ON -DTINTORA_SANITIZE=address,undefined \
  -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_reader -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
rm -rf build/fuzz/reader-corpus build/fuzz/reader-artifacts
mkdir -p build/fuzz/reader-corpus build/fuzz/reader-artifacts
cp tests/fuzz/reader_corpus/* build/fuzz/reader-corpus/
build/fuzz/tests/fuzz/fuzz_reader -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix=build/fuzz/reader-artifacts/ -max_len=8192 build/fuzz/reader-corpus 2>&1 |
  tail -n 25
echo "fuzz reader: no crash in ${seconds} s"
