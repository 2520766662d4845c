#!/usr/bin/env bash
# The Debian packages: builds libtintora1, libtintora-dev, tintora and
# python3-tintora with dpkg-buildpackage from a copy of the tree, runs lintian
# (errors fail), unpacks the packages into a clean root and uses the
# installed files as a user would: the tool, a C host through pkg-config and
# through the CMake package (shared and static), the Python package and its
# tintora.read through the installed libtintora_reader. Also
# builds the Python package from its own directory (sdist, then a wheel from
# the unpacked sdist) and checks that every artefact reports the one version.
#
#   bash scripts/suites/packages.sh
#
# Work directory: build/packages.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
fail() { echo "packages: FAIL: $*"; exit 1; }

for tool in dpkg-buildpackage dh lintian dh_python3 pkg-config; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/suites/packages.packages)"
done
version=$(sed -n 's/^project(Tintora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
work=$root/build/packages
rm -rf "$work"
mkdir -p "$work/src/tintora-$version"

# ---- Build ------------------------------------------------------------------
# A copy of the tree without build output, so that the package build leaves
# the checkout as it was and its .deb files land in build/packages/src.
tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$work/src/tintora-$version" -xf -
echo "== packages: dpkg-buildpackage -us -uc -b"
(cd "$work/src/tintora-$version" &&
  DEB_BUILD_OPTIONS="parallel=$jobs nocheck noddebs" dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
  { tail -n 40 "$work/build.log"; fail "dpkg-buildpackage failed (log: $work/build.log)"; }
changes=$(ls "$work"/src/tintora_"$version"_*.changes)
for p in libtintora1 libtintora-dev tintora python3-tintora; do
  deb=$(ls "$work"/src/"$p"_"$version"_*.deb 2>/dev/null) || fail "no $p package"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$p has version $(dpkg-deb -f "$deb" Version)"
  echo "packages: $(basename "$deb")"
  dpkg-deb -c "$deb" | awk '{print "    " $6 ($7 ? " " $7 " " $8 : "")}' | grep -v '/$' || true
done

echo "== packages: lintian"
lintian --tag-display-limit 0 --display-info --pedantic "$changes" | tee "$work/lintian.txt" || true
if grep -q '^E: ' "$work/lintian.txt"; then fail "lintian reports errors"; fi

# ---- Installed files ----------------------------------------------------------
# A clean root with the four packages unpacked, as dpkg -i would lay them out.
dest=$work/root
for deb in "$work"/src/*.deb; do dpkg-deb -x "$deb" "$dest"; done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=$dest/usr/lib/$multiarch
export LD_LIBRARY_PATH=$libdir

[ -f "$libdir/libtintora_reader.so.1" ] || fail "no libtintora_reader.so.1 in libtintora1"
for elf in "$dest"/usr/bin/* "$libdir"/*.so.*; do
  if readelf -d "$elf" | grep -Eq 'RUNPATH|RPATH'; then fail "$elf carries a RUNPATH"; fi
done
echo "packages: no RUNPATH in the installed programs and libraries"

"$dest/usr/bin/tintora" --version | tee "$work/version.txt"
grep -q "^tintora tool $version\$" "$work/version.txt" || fail "tintora --version does not say $version"
grep -q "library $libdir/libtintora.so.$version" "$work/version.txt" || fail "the tool does not load the installed library"
"$dest/usr/bin/tintora" colour data/samples/chart24-ohta1997.txt --illuminant D50/2 >"$work/colour.txt" ||
  fail "tintora colour on the sample chart"
[ "$(grep -c . "$work/colour.txt")" -gt 24 ] || fail "tintora colour printed $(wc -l <"$work/colour.txt") lines"
man -l "$dest/usr/share/man/man1/tintora.1.gz" >/dev/null 2>&1 || gzip -t "$dest/usr/share/man/man1/tintora.1.gz" ||
  fail "no readable man page"
echo "packages: the tool runs on the sample chart with the installed library"

export PKG_CONFIG_PATH=$libdir/pkgconfig
for pc in tintora tintora_batch tintora-static tintora_batch-static; do
  [ "$(pkg-config --modversion $pc)" = "$version" ] || fail "$pc.pc says $(pkg-config --modversion $pc)"
done
consumer=tests/frame/consumer
# shellcheck disable=SC2046
cc -std=c99 -Wall -Werror -o "$work/pkg-shared" $consumer/consumer.c $(pkg-config --cflags --libs tintora_batch)
# shellcheck disable=SC2046
cc -std=c99 -Wall -Werror -o "$work/pkg-static" $consumer/consumer.c \
  $(pkg-config --static --cflags --libs tintora_batch-static)
for kind in shared static; do
  cmake -S $consumer -B "$work/cmake-$kind" -DCMAKE_PREFIX_PATH="$dest/usr" \
    -DTintora_USE_STATIC_LIBS=$([ $kind = static ] && echo ON || echo OFF) >/dev/null
  cmake --build "$work/cmake-$kind" -j"$jobs" >/dev/null
  for host in "$work/pkg-$kind" "$work/cmake-$kind/consumer"; do
    "$host" >/dev/null || fail "$host"
    if ldd "$host" | grep -q "$libdir/libtintora"; then
      [ $kind = shared ] || fail "$host loads a Tintora library"
    else
      [ $kind = static ] || fail "$host does not load the installed library"
    fi
  done
done
echo "packages: C hosts through pkg-config and CMake, shared and static"

(cd "$work" && PYTHONPATH=$dest/usr/lib/python3/dist-packages /usr/bin/python3 -c '
import sys, numpy, tintora
from tintora import _library
assert tintora.__file__.startswith(sys.argv[1]), tintora.__file__
assert tintora.__version__ == sys.argv[2], tintora.__version__
lab = tintora.refl_to_lab(numpy.full((2, 31), 50.0), "D50/2")
assert lab.shape == (2, 3) and 70 < lab[0, 0] < 80, lab
print("packages: import tintora %s from %s, L* of a 50%% grey %.4f" % (tintora.__version__, tintora.__file__, lab[0, 0]))
# tintora.read through the installed libtintora_reader, nothing of the checkout.
chart = tintora.read(sys.argv[3])
assert len(chart) == 24 and chart.kind == "spectra" and chart.values.shape == (24, 31), chart
reader = [l.split()[-1] for l in open("/proc/self/maps") if "libtintora_reader" in l]
assert reader and reader[0].startswith(sys.argv[4]), reader
print("packages: tintora.read %s: %d spectra through %s" % (sys.argv[3], len(chart), reader[0]))
' "$dest/usr/lib/python3/dist-packages" "$version" "$root/data/samples/chart24-ohta1997.txt" "$libdir") ||
  fail "the installed Python package"

# ---- The Python package from its own directory ---------------------------------
echo "== packages: sdist and wheel from python/"
# A copy of the checkout's python/ beside its CMakeLists.txt, whose version the sdist takes.
mkdir -p "$work/python-src"
cp -r python CMakeLists.txt "$work/python-src/"
(cd "$work/python-src/python" && /usr/bin/python3 setup.py -q sdist -d "$work/sdist" >/dev/null 2>&1) ||
  fail "sdist"
tar -C "$work/sdist" -xzf "$work/sdist/tintora-$version.tar.gz"
(cd "$work/sdist/tintora-$version" &&
  /usr/bin/python3 -m pip wheel -q --no-build-isolation --no-deps -w "$work/wheel" . >/dev/null 2>&1) ||
  fail "a wheel from the unpacked sdist"
unzip -p "$work/wheel/tintora-$version-py3-none-any.whl" tintora/_version.py | grep -q "^__version__ = \"$version\"" ||
  fail "the wheel has no version $version"
echo "packages: sdist and wheel tintora-$version, the version baked in"
echo "== packages: all checks passed"
