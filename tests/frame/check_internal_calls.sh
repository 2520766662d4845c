#!/usr/bin/env bash
# Checks that no code of the shared library calls an export's public entry
# point: nested calls must reach the bodies (tintora::Name), which run inside
# the caller's floating-point firewall, instead of opening it again. An
# internal call written outside namespace tintora would silently bind to the
# public name; the disassembly shows it as a call to the unmangled symbol.
set -euo pipefail
lib=$1 list=$2

names=$(sed -n 's/^TINTORA_EXPORT(\([A-Za-z0-9_]*\),.*/\1/p' "$list" | paste -sd'|')
[ -n "$names" ] || { echo "no export names read from $list"; exit 1; }
calls=$(objdump -d --no-show-raw-insn "$lib" | grep -E '\s(call|jmp)[a-z]*\s' \
  | grep -E "<($names)(@plt)?>" || true)
if [ -n "$calls" ]; then
  echo "internal calls of public entry points (call tintora::Name instead):"
  echo "$calls"
  exit 1
fi
# The bodies must be reached at all, or the pattern above tests nothing.
bodies=$(objdump -d --no-show-raw-insn "$lib" | grep -cE '\scall[a-z]*\s.*<_ZN7tintora9ReflToXYZE' || true)
[ "$bodies" -gt 0 ] || { echo "no call of tintora::ReflToXYZ found: disassembly not understood"; exit 1; }
echo "no internal call goes through a public entry point"
