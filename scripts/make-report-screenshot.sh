#!/usr/bin/env bash
# Regenerates docs/report.png: `tintora report` of the bundled chart
# measurements (with the synthetic print-control patches), rendered by
# headless Chromium.
#   scripts/make-report-screenshot.sh [BUILD_DIR]   (default build/docs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/docs}
cd "$root"
chromium=${TINTORA_CHROMIUM:-chromium}
command -v "$chromium" >/dev/null || { echo "chromium not found (apt-get install chromium)" >&2; exit 1; }

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target tintora_tool -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A fixed date, so that the picture changes only when the page does.
SOURCE_DATE_EPOCH=1798761600 "$build/tools/tintora" report \
  data/samples/chart24-ohta1997.txt data/samples/chart24-babelcolor-avg.txt \
  --print-file tests/data/print_control_synthetic.txt --paper PAPER \
  --solid C100 --solid M100 --solid Y100 \
  --tint C100,C25:25 --tint C100,C50:50 --tint C100,C75:75 \
  --tint M100,M25:25 --tint M100,M50:50 --tint M100,M75:75 \
  --tint Y100,Y25:25 --tint Y100,Y50:50 --tint Y100,Y75:75 \
  --overprint M100,C100,CM --overprint Y100,C100,CY --overprint Y100,M100,MY \
  -o "$work/report.html"

sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)  # Chromium's sandbox does not run as root
"$chromium" --headless --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --hide-scrollbars "${sandbox[@]}" \
  --window-size=1200,2000 --screenshot="$root/docs/report.png" "file://$work/report.html" \
  2>/dev/null
echo "wrote docs/report.png"
