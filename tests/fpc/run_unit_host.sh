#!/usr/bin/env bash
# Runs the Free Pascal host of the Tintora unit and its C reference and
# compares their transcripts line by line.
#   run_unit_host.sh PASCAL_HOST C_REFERENCE
set -euo pipefail
host=$1 reference=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ "$("$host" --convention)" = cdecl ] || { echo "FAIL: the unit does not declare cdecl here"; exit 1; }
"$host" >"$work/pascal.txt"
"$reference" >"$work/c.txt"
calls=$(wc -l <"$work/c.txt")
# 86 exports and 77 batch forms, each called twice.
if [ "$calls" -ne 326 ]; then
  echo "FAIL: the reference made $calls calls, not 326"
  exit 1
fi
if ! cmp -s "$work/pascal.txt" "$work/c.txt"; then
  diff "$work/pascal.txt" "$work/c.txt" | cut -c1-200 | head -n 20 || true
  echo "FAIL: calls through the Pascal unit differ from the C calls"
  exit 1
fi
succeeded=$(grep -c ' r:00000001' "$work/c.txt" || true)
echo "Pascal unit: $calls calls of 163 functions, the same bits as through the C headers ($succeeded returned 1)"
