#!/usr/bin/env bash
# Builds and runs every test: a warnings-as-errors build with the whole test
# suite, the same suite under AddressSanitizer and UBSan, and the extra suites
# in scripts/suites/ (each one builds what it needs in build/<suite>).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
cd "$root"
bash scripts/install-deps.sh

echo "== include order of the library's folders"
bash scripts/check-includes.sh

echo "== formatting (clang-format)"
bash scripts/check-format.sh

echo "== build and test (warnings as errors)"
cmake -S . -B build/ci -DCMAKE_BUILD_TYPE=Release -DTINTORA_WERROR=ON -DTINTORA_BUILD_BENCH=ON
cmake --build build/ci -j"$jobs"
ctest --test-dir build/ci --output-on-failure -j"$jobs" | tee build/ci/ctest.log

echo "== build and test under AddressSanitizer and UBSan"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_WERROR=ON \
  -DTINTORA_SANITIZE=address,undefined
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs" | tee build/asan/ctest.log

suites=0
for suite in scripts/suites/*.sh; do
  [ -e "$suite" ] || continue
  echo "== suite $(basename "$suite" .sh)"
  bash "$suite"
  suites=$((suites + 1))
done
# Every step above stops the script on a failure, so reaching here means all passed.
count() { sed -n 's/.*tests failed out of \([0-9]*\)$/\1/p' "$1" | tail -n 1; }
total=$(( $(count build/ci/ctest.log) + $(count build/asan/ctest.log) + suites ))
echo "== all tests passed"
echo "tintora: $total passed, 0 failed"
