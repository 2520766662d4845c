#!/usr/bin/env bash
# The concurrency test and the batch test under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_WERROR=ON \
  -DTINTORA_SANITIZE=thread -DTINTORA_BUILD_TOOLS=OFF >/dev/null
cmake --build build/tsan --target test_concurrency test_batch -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
# ThreadSanitizer's shadow memory needs the classic address-space layout on
# kernels with high mmap randomisation.
run=(build/tsan/tests/test_concurrency)
if command -v setarch >/dev/null; then run=(setarch "$(uname -m)" -R "${run[@]}"); fi
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 "${run[@]}"
# The batch path's worker threads over every batch form.
batch=(build/tsan/tests/test_batch)
if command -v setarch >/dev/null; then batch=(setarch "$(uname -m)" -R "${batch[@]}"); fi
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 "${batch[@]}" --gtest_brief=1
