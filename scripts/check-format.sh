#!/usr/bin/env bash
# Fails when a C or C++ source of the repository differs from what
# clang-format makes of it with the repository's .clang-format. Fix with
#   git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed (Debian package clang-format)" >&2
  exit 1
fi
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
