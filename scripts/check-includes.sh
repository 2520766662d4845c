#!/usr/bin/env bash
# Fails when a library source includes a header of a folder that comes later
# in the subsystem order of docs/architecture.md: the folders form a chain, each
# building only on those before it, so no include loop can appear between them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
order=(frame colorimetry difference densitometry polarisation inks)

rank() {
  local i
  for i in "${!order[@]}"; do
    [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

failures=0
while IFS= read -r file; do
  folder=${file#"$root"/src/}
  folder=${folder%%/*}
  own=$(rank "$folder")
  if [ "$own" -lt 0 ]; then
    echo "check-includes: src/$folder/ is not in the subsystem order" >&2
    failures=$((failures + 1))
    continue
  fi
  while IFS= read -r line; do
    target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"/]*\)\/.*/\1/p' <<<"${line#*:}")
    [ -n "$target" ] || continue
    theirs=$(rank "$target")
    if [ "$theirs" -lt 0 ] || [ "$theirs" -gt "$own" ]; then
      echo "check-includes: ${file#"$root"/}:${line%%:*} includes $target/ from $folder/" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$failures" -ne 0 ]; then
  echo "check-includes: $failures include(s) against the order ${order[*]}" >&2
  exit 1
fi
echo "check-includes: every include follows ${order[*]}"
