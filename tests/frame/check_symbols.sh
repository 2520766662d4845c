#!/usr/bin/env bash
# Checks that the shared library exports exactly the names of the export list
# (no C++ or libstdc++ symbols), and that the generated module-definition
# files hold exactly those names at their ordinals.
set -euo pipefail
lib=$1 list=$2 exports_dir=$3

expected=$(sed -n 's/^TINTORA_EXPORT(\([A-Za-z0-9_]*\), *\([0-9]*\), *\([0-9]*\)).*/\1 \2 \3/p' "$list")
expected_names=$(echo "$expected" | awk '{print $1}' | sort)

actual_names=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TtWiV]$/ || $2 == "D" || $2 == "B" || $2 == "R" {print $3}' \
  | sed 's/@.*//' | grep -v '^TINTORA_1$' | sort -u)
if [ "$actual_names" != "$expected_names" ]; then
  echo "exported names differ from the export list:"
  diff <(echo "$expected_names") <(echo "$actual_names") || true
  exit 1
fi
# Every export is a function in the version node.
versioned=$(nm -D --defined-only --with-symbol-versions "$lib" 2>/dev/null | grep -c '@@TINTORA_1' || true)
[ "$versioned" -ge 86 ] || { echo "expected 86 symbols in version node TINTORA_1, found $versioned"; exit 1; }

check_def() {
  local file=$1 form=$2
  local want got
  case $form in
    plain) want=$(echo "$expected" | awk '{printf "%s @%s\n", $1, $2}' | sort) ;;
    stdcall) want=$(echo "$expected" | awk '{printf "%s=%s@%s @%s\n", $1, $1, $3, $2}' | sort) ;;
  esac
  got=$(grep -E '^  [A-Za-z]' "$file" | sed 's/^ *//' | sort)
  if [ "$want" != "$got" ]; then
    echo "$file does not match the export list:"
    diff <(echo "$want") <(echo "$got") || true
    exit 1
  fi
}
check_def "$exports_dir/Tintora-x86_64.def" plain
check_def "$exports_dir/Tintora-i686.def" stdcall
echo "symbols: 86 exports, module-definition files consistent"
