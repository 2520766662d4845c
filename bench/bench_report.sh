#!/usr/bin/env bash
# Times `tintora report` on 2000 synthetic patches and headless Chromium's
# load-to-screenshot of the page; prints the page size. Best of several runs.
#   bench/bench_report.sh [BUILD_DIR]   (default build/bench-report; built if needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench-report}
patches=${TINTORA_BENCH_PATCHES:-2000}
chromium=${TINTORA_CHROMIUM:-chromium}
cd "$root"
if [ ! -x "$build/tools/tintora" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target tintora_tool -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null
fi
tool=$build/tools/tintora
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 tests/tools/report/make_large_pair.py "$patches" "$work/std.txt" "$work/smp.txt"

now() { date +%s%N; }  # nanoseconds
best() { sort -n | head -n 1; }
seconds() { printf '%d.%03d' $(($1 / 1000000000)) $((($1 / 1000000) % 1000)); }

for _ in 1 2 3 4 5; do
  start=$(now)
  "$tool" report "$work/std.txt" "$work/smp.txt" -o "$work/report.html" 2>/dev/null || [ $? -eq 1 ]
  echo $(($(now) - start))
done | best >"$work/write"
size=$(stat -c %s "$work/report.html")

sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
shoot() {  # PAGE: one Chromium run from start to the written screenshot
  local profile
  profile=$(mktemp -d -p "$work")
  "$chromium" --headless --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profile" --hide-scrollbars "${sandbox[@]}" --window-size=1200,1600 \
    --screenshot="$work/shot.png" "file://$1" >/dev/null 2>&1
}
printf '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>empty</title></head><body><p>empty</p></body></html>\n' >"$work/empty.html"
for page in report empty; do
  for _ in 1 2 3; do
    start=$(now)
    shoot "$work/$page.html"
    echo $(($(now) - start))
  done | best >"$work/render-$page"
done

printf 'patches                         %d\n' "$patches"
printf 'report written (best of 5)      %s s\n' "$(seconds "$(cat "$work/write")")"
printf 'page size                       %d bytes (%d KiB)\n' "$size" $((size / 1024))
printf 'Chromium load to screenshot     %s s (best of 3)\n' "$(seconds "$(cat "$work/render-report")")"
printf '  of which start-up (empty page) %s s\n' "$(seconds "$(cat "$work/render-empty")")"
