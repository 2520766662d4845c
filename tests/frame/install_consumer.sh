#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and builds a host program of
# both libraries against it twice: through the CMake package and through
# pkg-config. Then the same with static archives, from a build of only the two
# libraries (BUILD_SHARED_LIBS=OFF), so that the host carries no Tintora
# library at run time.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -le 8 ] || jobs=8

# Builds and runs the host through both package descriptions of a prefix;
# $2 is the pkg-config option for the kind of library (empty or --static).
consume() {
  local prefix=$1 pcstatic=$2 tag=$3 libdir
  libdir=$(dirname "$(find "$prefix" -name 'tintora.pc' | head -n 1)")/..
  cmake -S "$source/tests/frame/consumer" -B "$work/cmake-$tag" \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$work/cmake-$tag" >/dev/null
  LD_LIBRARY_PATH="$libdir" "$work/cmake-$tag/consumer"
  # shellcheck disable=SC2046,SC2086
  cc -std=c99 -Wall -Werror -pedantic -o "$work/pkg-$tag" "$source/tests/frame/consumer/consumer.c" \
    $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config $pcstatic --cflags --libs tintora_batch)
  LD_LIBRARY_PATH="$libdir" "$work/pkg-$tag"
}

cmake --install "$build" --prefix "$work/shared" >/dev/null
libdir=$(dirname "$(find "$work/shared" -name 'libtintora.so.1' | head -n 1)")
for lib in libtintora libtintora_batch; do
  [ -L "$libdir/$lib.so" ] || { echo "$lib.so link missing"; exit 1; }
  soname=$(objdump -p "$libdir/$lib.so.1" | awk '/SONAME/ {print $2}')
  [ "$soname" = "$lib.so.1" ] || { echo "SONAME of $lib is '$soname'"; exit 1; }
done
consume "$work/shared" "" shared

cmake -S "$source" -B "$work/static-build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF -DTINTORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$work/static-build" -j"$jobs" --target tintora tintora_batch >/dev/null
cmake --install "$work/static-build" --prefix "$work/static" >/dev/null
[ -z "$(find "$work/static" -name '*.so*')" ] || { echo "shared objects in the static tree"; exit 1; }
consume "$work/static" --static static
for host in "$work/cmake-static/consumer" "$work/pkg-static"; do
  if ldd "$host" | grep -q tintora; then echo "$host loads a Tintora library"; exit 1; fi
done
echo "install trees usable through CMake and pkg-config, shared and static"
