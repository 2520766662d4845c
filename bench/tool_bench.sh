#!/usr/bin/env bash
# Benchmark of the tintora tool against its parse floor on generated files of
# 10^4, 10^5 and 10^6 spectral samples (bench/make_tool_bench_data.py).
#
# Per size: the floor (tool_parse_floor: the file read in blocks and every
# number converted with std::from_chars on all cores, nothing else; and on one
# thread for information), tintora colour (default values and --values all),
# density, compare against a 1000-standard file (--repeats), and ArgyllCMS
# spec2cie (Debian argyll) on the same data as .ti3 when it is installed.
# Every command runs once per round, in a new random order each round, so that
# a change of load falls on all of them alike; the summary gives the median
# wall time (taken around the process, microseconds) and the largest peak
# resident memory (/usr/bin/time), then the ratios to the all-core floor
# against the targets: colour <= 1.5, density and compare <= 2.0 (at 10^6
# samples, where start-up no longer counts), peak <= 64 MB at every size.
# Outputs go to /dev/null; tintora colour -o FILE (a file on /tmp, which costs
# more than /dev/null) is measured once per size after the rounds.
#
#   bench/tool_bench.sh [TOOL [FLOOR]]
# (default: both built here in Release, in build/bench-tool)
#   TINTORA_BENCH_SIZES="10000 100000"   the sizes
#   TINTORA_BENCH_REPEATS=5              rounds per size
#   TINTORA_BENCH_ARGYLL_REPEATS=1       rounds with spec2cie in them (it takes
#                                        about 80 s and 4.4 GB at 10^6 samples)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-}
floor=${2:-}
if [ -z "$tool" ] || [ -z "$floor" ]; then
  build=$root/build/bench-tool
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF \
    -DTINTORA_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --target tintora_tool tool_parse_floor -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
  tool=${tool:-$build/tools/tintora}
  floor=${floor:-$build/bench/tool_parse_floor}
fi
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian time)" >&2; exit 2; }
[ -n "${EPOCHREALTIME:-}" ] || { echo "needs bash 5 (EPOCHREALTIME)" >&2; exit 2; }
command -v shuf >/dev/null || { echo "needs shuf (coreutils)" >&2; exit 2; }
repeats=${TINTORA_BENCH_REPEATS:-5}
argyll_repeats=${TINTORA_BENCH_ARGYLL_REPEATS:-1}
have_argyll=0
command -v spec2cie >/dev/null && have_argyll=1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 "$root/bench/make_tool_bench_data.py" 1000 "$data/standards"

# Microseconds since the epoch, without a process (bash 5).
now_us() {
  local t=${EPOCHREALTIME/[.,]/}
  echo "$t"
}

# run KEY COMMAND...: one timed run; appends "wall_us peak_kb" to $data/KEY.
run() {
  local key=$1
  shift
  local t0 t1 kb
  t0=$(now_us)
  /usr/bin/time -f "%M" -o "$data/time" "$@" >/dev/null 2>"$data/err" ||
    { echo "$key failed: $(tail -1 "$data/err")" >&2; exit 1; }
  t1=$(now_us)
  kb=$(tail -1 "$data/time")
  echo "$((t1 - t0)) $kb" >>"$data/$key"
}

# summary KEY: "median_s min_s max_s peak_mb runs" of the runs of KEY.
summary() {
  sort -n "$data/$1" | awk '
    { w[NR] = $1; if ($2 > kb) kb = $2 }
    END {
      m = NR % 2 ? w[(NR + 1) / 2] : (w[NR / 2] + w[NR / 2 + 1]) / 2
      printf "%.4f %.4f %.4f %.1f %d\n", m / 1e6, w[1] / 1e6, w[NR] / 1e6, kb / 1024, NR
    }'
}

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
echo "machine: $(nproc) cores${cpu:+, $cpu}; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "tool: $tool"
echo "floor: $floor"
echo "rounds: $repeats (spec2cie: $([ "$have_argyll" = 1 ] && echo "$argyll_repeats" || echo "not installed"))"
report=$data/report
: >"$report"
for n in ${TINTORA_BENCH_SIZES:-10000 100000 1000000}; do
  s=$data/s$n
  python3 "$root/bench/make_tool_bench_data.py" "$n" "$s"
  cat "$s.txt" "$s.ti3" >/dev/null # every command reads from the page cache
  keys="floor floor1 colour colour_all density compare"
  rm -f "$data"/floor "$data"/floor1 "$data"/colour* "$data"/density "$data"/compare "$data"/spec2cie
  for ((round = 1; round <= repeats; round++)); do
    round_keys=$keys
    if [ "$have_argyll" = 1 ] && [ "$round" -le "$argyll_repeats" ]; then
      round_keys="$round_keys spec2cie"
    fi
    # shellcheck disable=SC2086 # the list is split into its words
    for key in $(printf '%s\n' $round_keys | shuf); do
      case $key in
        floor) run floor "$floor" "$s.txt" ;;
        floor1) run floor1 "$floor" "$s.txt" --threads 1 ;;
        colour) run colour "$tool" colour "$s.txt" ;;
        colour_all) run colour_all "$tool" colour "$s.txt" --values all ;;
        density) run density "$tool" density "$s.txt" ;;
        compare) run compare "$tool" compare "$data/standards.txt" "$s.txt" --repeats ;;
        spec2cie) run spec2cie spec2cie -i D50 "$s.ti3" "$data/out.ti3" ;;
      esac
    done
  done
  run colour_file "$tool" colour "$s.txt" -o "$data/out.txt"
  # The floor must have converted all 31 values of every sample.
  count=$("$floor" "$s.txt" | awk '{ print $2 }')
  [ "$count" = $((31 * n)) ] || { echo "floor counted $count numbers, not $((31 * n))" >&2; exit 1; }
  read -r floor_s _ <<<"$(summary floor)"
  echo
  echo "== $n samples ($(du -m "$s.txt" | cut -f1) MB CGATS)"
  printf '%-32s %9s %9s %9s %8s %6s %8s\n' command "median s" "min s" "max s" "peak MB" runs /floor
  for key in floor floor1 colour colour_all density compare colour_file spec2cie; do
    [ -s "$data/$key" ] || continue
    read -r med lo hi mb runs <<<"$(summary "$key")"
    case $key in
      floor) name="floor, all cores" limit="" ;;
      floor1) name="floor, 1 thread" limit="" ;;
      colour) name="tintora colour" limit=1.5 ;;
      colour_all) name="tintora colour --values all" limit="" ;;
      density) name="tintora density" limit=2.0 ;;
      compare) name="tintora compare (1000 std)" limit=2.0 ;;
      colour_file) name="tintora colour -o /tmp file" limit="" ;;
      spec2cie) name="spec2cie -i D50 (ArgyllCMS)" limit="" ;;
    esac
    ratio=$(awk -v a="$med" -v b="$floor_s" 'BEGIN { printf "%.2f", a / b }')
    printf '%-32s %9s %9s %9s %8s %6s %8s\n' "$name" "$med" "$lo" "$hi" "$mb" "$runs" "$ratio"
    # The targets: tintora's peak at every size, its time at 10^6 samples.
    case $key in floor | floor1 | spec2cie) continue ;; esac
    target="peak <= 64 MB"
    mark=$(awk -v m="$mb" 'BEGIN { print m <= 64 ? "PASS" : "MISS" }')
    if [ -n "$limit" ] && [ "$n" -ge 1000000 ]; then
      target="/floor <= $limit, $target"
      mark=$(awk -v r="$ratio" -v l="$limit" -v k="$mark" \
        'BEGIN { print (r + 0 <= l + 0 && k == "PASS") ? "PASS" : "MISS" }')
    fi
    printf '%-9s %-32s %8s %8s  %-30s %s\n' "$n" "$name" "$ratio" "$mb" "$target" "$mark" >>"$report"
  done
  rm -f "$s.txt" "$s.ti3" "$data/out.ti3" "$data/out.txt"
done
echo
echo "== targets (ratio: median wall time over the all-core floor's)"
printf '%-9s %-32s %8s %8s  %-30s %s\n' samples command /floor "peak MB" target mark
cat "$report"
echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
