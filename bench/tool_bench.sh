#!/usr/bin/env bash
# Benchmark of the tintora tool on generated files of 10^4, 10^5 and 10^6
# spectral samples: colour (default values and --values all), density, and
# compare against a 1000-standard file, with ArgyllCMS spec2cie (Debian
# argyll) on the same data in its .ti3 format. Wall time and peak memory
# come from /usr/bin/time; outputs go to /dev/null.
#   bench/tool_bench.sh [TOOL]   (default: a Release build in build/bench-tool)
# TINTORA_BENCH_SIZES="10000 100000" limits the sizes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-}
if [ -z "$tool" ]; then
  cmake -S "$root" -B "$root/build/bench-tool" -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF >/dev/null
  cmake --build "$root/build/bench-tool" --target tintora_tool -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
  tool=$root/build/bench-tool/tools/tintora
fi
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian time)" >&2; exit 2; }
have_argyll=0
command -v spec2cie >/dev/null && have_argyll=1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 "$root/bench/make_tool_bench_data.py" 1000 "$data/standards"

# measure NAME COMMAND...: prints "NAME  wall s  peak MB".
measure() {
  local name=$1
  shift
  /usr/bin/time -f "%e %M" -o "$data/time" "$@" >/dev/null 2>"$data/err" ||
    { echo "$name failed: $(tail -1 "$data/err")" >&2; return 1; }
  read -r wall kb <"$data/time"
  printf '%-34s %8.2f s %8.1f MB\n' "$name" "$wall" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')"
}

echo "cores: $(nproc), tool: $tool"
for n in ${TINTORA_BENCH_SIZES:-10000 100000 1000000}; do
  python3 "$root/bench/make_tool_bench_data.py" "$n" "$data/s$n"
  echo "== $n samples ($(du -m "$data/s$n.txt" | cut -f1) MB CGATS)"
  measure "tintora colour" "$tool" colour "$data/s$n.txt"
  measure "tintora colour --values all" "$tool" colour "$data/s$n.txt" --values all
  measure "tintora density" "$tool" density "$data/s$n.txt"
  measure "tintora compare (1000 standards)" "$tool" compare "$data/standards.txt" "$data/s$n.txt" --repeats
  if [ "$have_argyll" = 1 ]; then
    measure "spec2cie -i D50 (ArgyllCMS)" spec2cie -i D50 "$data/s$n.ti3" "$data/out.ti3"
  fi
  rm -f "$data/s$n.txt" "$data/s$n.ti3" "$data/out.ti3"
done
