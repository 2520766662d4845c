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

# The batch library links the shared library, which exports only the 86
# functions, so it compiles the few internals it shares with the exports again
# (see batch/CMakeLists.txt) and may include just those headers of src/: the
# frame (firewall, maths, ordered addition), the tristimulus weights, the
# constants of the L*a*b* formula that its lanes evaluate, the density table
# and the CIEDE2000 formula that its pair kernel shares.
batch_allowed='^(frame/.*|colorimetry/illuminant_tables\.h|colorimetry/cie_constants\.h|densitometry/density_weight_table\.h|difference/ciede2000\.h)$'
# The tool and the Python package see only the public interface.
check_outside() { # folder, allowed pattern for a header with a folder part
  local folder=$1 allowed=$2 file line target
  while IFS= read -r file; do
    while IFS= read -r line; do
      target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' <<<"${line#*:}")
      [ -n "$target" ] || continue
      case $target in ../*) continue ;; esac  # a sibling folder of the same program
      if ! grep -Eq "$allowed" <<<"$target"; then
        echo "check-includes: ${file#"$root"/}:${line%%:*} includes $target, outside what $folder/ may use" >&2
        failures=$((failures + 1))
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.def' \) | sort)
}
check_outside batch "$batch_allowed"
check_outside tools '^$'

if [ "$failures" -ne 0 ]; then
  echo "check-includes: $failures include(s) against the folder rules" >&2
  exit 1
fi
echo "check-includes: every include follows ${order[*]}; batch/ and tools/ include only what they may"
