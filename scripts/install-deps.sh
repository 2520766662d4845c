#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are
# missing (needs root or sudo; does nothing when everything is there).
set -euo pipefail
cd "$(dirname "$0")/.."

packages="cmake g++ make pkg-config python3 libgtest-dev liblcms2-dev libbenchmark-dev clang lld libclang-rt-dev clang-format"
for extra in scripts/suites/*.packages; do
  [ -e "$extra" ] && packages="$packages $(cat "$extra")"
done
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
