#!/usr/bin/env bash
# The API reference of the public headers: fails on any Doxygen warning, so an
# export, parameter, result, macro or type without documentation stops CI.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build/docs
rm -rf build/docs/html
# The groups by family, each export with its ordinal and stack size.
python3 docs/generate_groups.py . build/docs/generated/groups.dox
TINTORA_VERSION=$(sed -n 's/^project(Tintora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt) doxygen docs/Doxyfile
test -s build/docs/html/index.html
echo "API reference: build/docs/html/index.html"
