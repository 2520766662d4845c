#!/usr/bin/env bash
# A mutation pass over the library (src/) and the batch library (batch/src/):
# one small fault at a time (a comparison, an arithmetic or logical operator,
# the last digit of a decimal constant), an incremental rebuild, the fast unit
# tests. A mutant the tests fail on is killed; one they pass survived and
# points at behaviour no test pins. Not part of CI: each mutant costs a
# rebuild and a test run (20-60 s).
#
#   scripts/mutation-pass.sh [--count N] [--seed S] [-j JOBS] [--only REGEX] [--dir DIR]
#                            [--sanitize]
#
#   --count N     mutants to try, a random sample of every site (default 100)
#   --seed S      sample seed (default 1), so that a pass can be repeated
#   -j JOBS       build and test parallelism (default 4)
#   --only REGEX  only source files whose path matches REGEX
#   --dir DIR     work directory (default build/mutation): a copy of the
#                 tracked files, so the working tree is never touched
#   --sanitize    build with AddressSanitizer and UBSan, which also catch
#                 mutants that read or write past an array without changing
#                 a result (slower)
#
# Writes DIR/results.tsv (status, file, line, mutation) and prints the kill
# rate: caught / (caught + survived), where a mutant that fails a test or makes
# one time out is caught; mutants that do not compile are counted apart.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=100 seed=1 jobs=4 only="" dir="$root/build/mutation" sanitize=()
while [ $# -gt 0 ]; do
  case $1 in
    --count) count=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --only) only=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --sanitize) sanitize=(-DTINTORA_SANITIZE=address,undefined); shift ;;
    *) echo "usage: $0 [--count N] [--seed S] [-j JOBS] [--only REGEX] [--dir DIR] [--sanitize]" >&2
       exit 2 ;;
  esac
done
# The slow suites (the tool's scripted cases, the report in a browser, the
# install of a consumer) are left out: the unit tests are the ones to judge.
fast_tests_excluded='^(tool_|report_|reader_corpus|frame_install_consumer|check_)'

tree=$dir/tree
mkdir -p "$dir"
rm -rf "$tree"
mkdir -p "$tree"
(cd "$root" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$tree"
cmake -S "$tree" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TOOLS=OFF \
  "${sanitize[@]}" >/dev/null
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1
echo "== baseline build and tests"
cmake --build "$dir/build" -j"$jobs" >/dev/null
ctest --test-dir "$dir/build" -j"$jobs" -E "$fast_tests_excluded" >/dev/null ||
  { echo "the unmutated tree fails its tests: fix that first" >&2; exit 1; }

# Every mutation site, then the sample: "file<TAB>line<TAB>column<TAB>old<TAB>new".
python3 - "$tree" "$seed" "$count" "$only" >"$dir/sample.tsv" <<'EOF'
import random, re, sys
from pathlib import Path
tree, seed, count, only = Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
# Operators with spaces around them (the formatted code's binary operators),
# so that templates, pointers and unary minus are left alone.
swaps = {" > ": [" >= "], " >= ": [" > "], " < ": [" <= "], " <= ": [" < "],
         " == ": [" != "], " != ": [" == "], " + ": [" - "], " - ": [" + "],
         " * ": [" / "], " / ": [" * "], " && ": [" || "], " || ": [" && "]}
operator = re.compile("|".join(re.escape(k) for k in sorted(swaps, key=len, reverse=True)))
decimal = re.compile(r"(?<![\w.])(\d+\.\d*[1-9])(?=[eE]?[-+]?\d*[^\w.])")
sites = []
files = sorted(list((tree / "src").rglob("*.cpp")) + list((tree / "batch" / "src").rglob("*.cpp")))
for path in files:
    rel = str(path.relative_to(tree))
    if only and not re.search(only, rel):
        continue
    in_block = False
    for number, line in enumerate(path.read_text().splitlines(), 1):
        code = line
        if in_block:
            if "*/" not in code:
                continue
            code, in_block = " " * (code.index("*/") + 2) + code[code.index("*/") + 2:], False
        if "/*" in code and "*/" not in code:
            in_block = True
            code = code[:code.index("/*")]
        code = code.split("//")[0]
        stripped = code.strip()
        if not stripped or stripped.startswith(("#", "static_assert")) or '"' in code:
            continue
        for match in operator.finditer(code):
            for new in swaps[match.group(0)]:
                sites.append((rel, number, match.start(), match.group(0), new))
        for match in decimal.finditer(code):
            text = match.group(1)
            last = int(text[-1])
            for digit in {(last + 1) % 10, (last + 9) % 10}:
                sites.append((rel, number, match.start(), text, text[:-1] + str(digit)))
random.Random(seed).shuffle(sites)
print("%d sites" % len(sites), file=sys.stderr)
for site in sites[:count]:
    print("\t".join(map(str, site)))
EOF

: >"$dir/results.tsv"
killed=0 survived=0 stillborn=0 timeout=0 n=0
total=$(wc -l <"$dir/sample.tsv")
while IFS=$'\t' read -r file line column old new; do
  n=$((n + 1))
  target=$tree/$file
  cp "$target" "$dir/original"
  python3 - "$target" "$line" "$column" "$old" "$new" <<'EOF'
import sys
path, line, column, old, new = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
lines = open(path).read().split("\n")
text = lines[line - 1]
assert text[column:column + len(old)] == old, (text, column, old)
lines[line - 1] = text[:column] + new + text[column + len(old):]
open(path, "w").write("\n".join(lines))
EOF
  if ! cmake --build "$dir/build" -j"$jobs" >/dev/null 2>&1; then
    status=stillborn; stillborn=$((stillborn + 1))
  elif timeout 600 ctest --test-dir "$dir/build" -j"$jobs" --timeout 120 -E "$fast_tests_excluded" \
      >"$dir/ctest.log" 2>&1; then
    status=survived; survived=$((survived + 1))
  elif grep -q "Timeout" "$dir/ctest.log"; then
    status=timeout; timeout=$((timeout + 1))
  else
    status=killed; killed=$((killed + 1))
  fi
  cp "$dir/original" "$target"
  # The restored file must be newer than its mutated object for the next build.
  touch "$target"
  printf '%s\t%s\t%s\t%s -> %s\n' "$status" "$file" "$line" "$old" "$new" >>"$dir/results.tsv"
  printf '[%d/%d] %-9s %s:%s  %s -> %s\n' "$n" "$total" "$status" "$file" "$line" "$old" "$new"
done <"$dir/sample.tsv"
cmake --build "$dir/build" -j"$jobs" >/dev/null 2>&1 || true

# A mutant that makes a test hang is caught as well: timeouts count as killed.
caught=$((killed + timeout))
viable=$((caught + survived))
echo "== $n mutants: $killed killed, $timeout timed out, $survived survived, $stillborn did not compile"
if [ "$viable" -gt 0 ]; then
  echo "kill rate: $caught / $viable = $(awk -v k="$caught" -v v="$viable" 'BEGIN { printf "%.1f %%", 100 * k / v }')"
fi
echo "survivors: grep ^survived $dir/results.tsv"
