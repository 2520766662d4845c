#!/usr/bin/env bash
# The concurrency test, the batch test and the tool's pipeline under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_WERROR=ON \
  -DTINTORA_SANITIZE=thread -DTINTORA_BUILD_TOOLS=ON >/dev/null
cmake --build build/tsan --target test_concurrency test_batch tintora_tool \
  -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
# ThreadSanitizer's shadow memory needs the classic address-space layout on
# kernels with high mmap randomisation.
run=(build/tsan/tests/test_concurrency)
if command -v setarch >/dev/null; then run=(setarch "$(uname -m)" -R "${run[@]}"); fi
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 "${run[@]}"
# The batch path's worker threads over every batch form.
batch=(build/tsan/tests/test_batch)
if command -v setarch >/dev/null; then batch=(setarch "$(uname -m)" -R "${batch[@]}"); fi
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 "${batch[@]}" --gtest_brief=1
# The tool's readers, workers and writer: blocks of 4 KiB on every core, and
# a block per line on four threads; a good file, one with a bad value half
# way (the run ends early while blocks are in flight) and one whose text
# switches encoding (blocks scanned in file order).
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 bench/make_tool_bench_data.py 20000 "$data/s" >/dev/null
python3 bench/make_tool_bench_data.py 300 "$data/std" >/dev/null
sed '15000s/ [0-9]*\.[0-9]* / 4x.5 /' "$data/s.txt" >"$data/bad.txt"
sed '9000s/"[^"]*"/"caf\xe9"/' "$data/s.txt" >"$data/cp1252.txt"
tool=(build/tsan/tools/tintora)
if command -v setarch >/dev/null; then tool=(setarch "$(uname -m)" -R "${tool[@]}"); fi
for shape in "TINTORA_TOOL_BLOCK_BYTES=4096" "TINTORA_TOOL_BLOCK_BYTES=1 TINTORA_THREADS=4"; do
  for run in "colour $data/s.txt --values all" "density $data/s.txt" \
    "compare $data/std.txt $data/s.txt --repeats --allow-unmatched" "colour $data/cp1252.txt"; do
    # shellcheck disable=SC2086
    env $shape TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 "${tool[@]}" $run \
      >/dev/null 2>"$data/err" || { cat "$data/err"; exit 1; }
  done
  # shellcheck disable=SC2086
  if env $shape TSAN_OPTIONS=halt_on_error=1:exitcode=66 "${tool[@]}" colour "$data/bad.txt" \
    >/dev/null 2>"$data/err"; then
    echo "tsan: the bad file was accepted" >&2
    exit 1
  fi
  grep -q "bad.txt:15000:.*'4x.5'" "$data/err" || { cat "$data/err"; exit 1; }
done
echo "tsan: the tool's pipeline is clean"
