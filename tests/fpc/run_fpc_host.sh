#!/usr/bin/env bash
# Runs the Free Pascal host and the C reference and compares their lines.
#   run_fpc_host.sh PASCAL_HOST C_REFERENCE LIBRARY
set -euo pipefail
host=$1 reference=$2 library=$3
pascal=$("$host" "$library")
echo "$pascal"
mxcsr=$(sed -n 's/^# MXCSR //p' <<<"$pascal")
# The test means something only if the host really runs with exceptions
# unmasked, as Free Pascal's start-up code leaves it.
if [ "$mxcsr" = "1f80" ] || [ -z "$mxcsr" ]; then
  echo "FAIL: the Pascal host runs with MXCSR '$mxcsr', not Free Pascal's unmasked default"
  exit 1
fi
if ! diff <(grep -v '^#' <<<"$pascal") <("$reference"); then
  echo "FAIL: the Free Pascal host's results differ from the default-environment ones"
  exit 1
fi
echo "Free Pascal host (MXCSR $mxcsr): $(grep -vc '^#' <<<"$pascal") calls, same bits as the C reference"
