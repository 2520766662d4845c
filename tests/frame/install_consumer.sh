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
# $2 is the kind of library (shared or static): the pkg-config file
# tintora_batch or tintora_batch-static (with --static), the CMake package
# with Tintora_USE_STATIC_LIBS.
consume() {
  local prefix=$1 kind=$2 tag=$3 libdir pc=tintora_batch pcstatic="" usestatic=OFF
  if [ "$kind" = static ]; then pc=tintora_batch-static pcstatic=--static usestatic=ON; fi
  libdir=$(dirname "$(find "$prefix" -name "$pc.pc" | head -n 1)")/..
  cmake -S "$source/tests/frame/consumer" -B "$work/cmake-$tag" \
    -DCMAKE_PREFIX_PATH="$prefix" -DTintora_USE_STATIC_LIBS=$usestatic >/dev/null
  cmake --build "$work/cmake-$tag" >/dev/null
  LD_LIBRARY_PATH="$libdir" "$work/cmake-$tag/consumer"
  # shellcheck disable=SC2046,SC2086
  cc -std=c99 -Wall -Werror -pedantic -o "$work/pkg-$tag" "$source/tests/frame/consumer/consumer.c" \
    $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config $pcstatic --cflags --libs $pc)
  LD_LIBRARY_PATH="$libdir" "$work/pkg-$tag"
}
# Whether the hosts of a kind load a Tintora library at run time.
check_linkage() {
  local kind=$1 tag=$2 host
  for host in "$work/cmake-$tag/consumer" "$work/pkg-$tag"; do
    if ldd "$host" | grep -q tintora; then
      [ "$kind" = shared ] || { echo "$host loads a Tintora library"; exit 1; }
    else
      [ "$kind" = static ] || { echo "$host does not load the shared library"; exit 1; }
    fi
  done
}

cmake --install "$build" --prefix "$work/shared" >/dev/null
libdir=$(dirname "$(find "$work/shared" -name 'libtintora.so.1' | head -n 1)")
for lib in libtintora libtintora_batch; do
  [ -L "$libdir/$lib.so" ] || { echo "$lib.so link missing"; exit 1; }
  soname=$(objdump -p "$libdir/$lib.so.1" | awk '/SONAME/ {print $2}')
  [ "$soname" = "$lib.so.1" ] || { echo "SONAME of $lib is '$soname'"; exit 1; }
done
# Installed programs and libraries find their libraries where the system
# looks, not through a RUNPATH into the install prefix.
for elf in $(find "$work/shared" -type f \( -name '*.so*' -o -path '*/bin/*' \)); do
  if readelf -d "$elf" 2>/dev/null | grep -Eq 'RUNPATH|RPATH'; then
    echo "$elf carries a RUNPATH"; exit 1
  fi
done
consume "$work/shared" shared shared
check_linkage shared shared

cmake -S "$source" -B "$work/static-build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_TOOLS=OFF -DTINTORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$work/static-build" -j"$jobs" --target tintora tintora_batch >/dev/null
cmake --install "$work/static-build" --prefix "$work/static" >/dev/null
[ -z "$(find "$work/static" -name '*.so*')" ] || { echo "shared objects in the static tree"; exit 1; }
consume "$work/static" static static
check_linkage static static

# Both kinds in one prefix: the static install overwrites none of the shared
# install's files, and each host gets the kind it asks for.
cmake --install "$build" --prefix "$work/both" >/dev/null
(cd "$work/both" && find . -type f -exec sha256sum {} + | sort) >"$work/shared-files"
cmake --install "$work/static-build" --prefix "$work/both" >/dev/null
(cd "$work/both" && sha256sum -c --quiet "$work/shared-files") ||
  { echo "the static install overwrote files of the shared one"; exit 1; }
consume "$work/both" shared both-shared
check_linkage shared both-shared
consume "$work/both" static both-static
check_linkage static both-static
echo "install trees usable through CMake and pkg-config, shared and static, alone and in one prefix"
