#!/usr/bin/env bash
# Checks that a shared library calls none of the C library's maths functions
# and does not need libm: the library's pow, exp, log, log10, sin, cos and
# atan2 are its own correctly rounded ones, and sqrt is the processor's
# instruction (the objects are built with -fno-math-errno, so no call to the
# C library's sqrt remains for the errno of a negative argument).
#
#   check_math_imports.sh LIBRARY [NM]    (NM: e.g. aarch64-linux-gnu-nm)
set -euo pipefail
lib=$1 nm=${2:-nm}
readelf=${nm%nm}readelf
compiler=${nm%nm}gcc
[ "$nm" != nm ] || compiler=gcc

# Every name the target's libm defines: a call of any of them (powf,
# __pow_finite, exp2, expm1, sincos, ...) would show among the undefined ones.
libm=$($compiler -print-file-name=libm.so.6)
[ -f "$libm" ] || { echo "cannot find the target's libm.so.6 (got $libm)"; exit 2; }
libm_names=$($nm -D --defined-only "$libm" | awk '{print $3}' | sed 's/@.*//' | sort -u)
undefined=$($nm -D --undefined-only "$lib" | awk '{print $2}' | sed 's/@.*//' | sort -u)
[ -n "$libm_names" ] && [ -n "$undefined" ] || { echo "no symbols read from $libm or $lib"; exit 2; }
from_libm=$(comm -12 <(echo "$undefined") <(echo "$libm_names") | tr '\n' ' ')
if [ -n "$from_libm" ]; then
  echo "$lib imports maths functions: $from_libm"
  exit 1
fi
if $readelf -d "$lib" | grep -q 'NEEDED.*\[libm\.so'; then
  echo "$lib still needs libm.so"
  exit 1
fi
echo "$(basename "$lib"): no maths function imported, libm not needed"
