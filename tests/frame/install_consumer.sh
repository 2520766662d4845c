#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and builds a host program
# against it twice: through the CMake package and through pkg-config.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
libdir=$(dirname "$(find "$work/prefix" -name 'libtintora.so.1' | head -n 1)")
[ -L "$libdir/libtintora.so" ] || { echo "libtintora.so link missing"; exit 1; }
soname=$(objdump -p "$libdir/libtintora.so.1" | awk '/SONAME/ {print $2}')
[ "$soname" = "libtintora.so.1" ] || { echo "SONAME is '$soname'"; exit 1; }

cmake -S "$source/tests/frame/consumer" -B "$work/cmake-build" \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
LD_LIBRARY_PATH="$libdir" "$work/cmake-build/consumer"

export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046
cc -std=c99 -Wall -Werror -o "$work/pkg-consumer" "$source/tests/frame/consumer/consumer.c" \
  $(pkg-config --cflags --libs tintora)
LD_LIBRARY_PATH="$libdir" "$work/pkg-consumer"
echo "install tree usable through CMake and pkg-config"
