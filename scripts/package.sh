#!/usr/bin/env bash
# Builds the two release artefacts into dist/ (or $DIST_DIR), from the
# checkout's files that git does not ignore, so nothing left in a build folder
# gets in:
#
#   cvfrontend_<version>-<revision>_amd64.deb  with Debian's tools (debian/),
#       installed by CMake's install rules, checked by lintian
#   cvfrontend-<version>-win64.zip             the stripped cvfrontend.exe and
#       README.txt with Windows line endings
#
# Installs what is missing first (setup.sh package). Work folders go to
# build-package/ (or $PACKAGE_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=${DIST_DIR:-$root/dist}
work=${PACKAGE_BUILD_DIR:-$root/build-package}
"$root/scripts/setup.sh" package

# One version for both: CMake's project version, which the Debian changelog's
# upstream part must match (the test suite holds the rest equal).
version=$(sed -n 's/^project(cvfrontend VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
deb_version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
if [ -z "$version" ] || [ "${deb_version%-*}" != "$version" ]; then
  echo "package.sh: debian/changelog has $deb_version, CMakeLists.txt has ${version:-no version}" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)

rm -rf "$work"
mkdir -p "$work/source/cvfrontend-$version" "$dist"
rm -f "$dist"/cvfrontend_*.deb "$dist"/cvfrontend-*-win64.zip
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) | tar -xf - -C "$work/source/cvfrontend-$version"

# The Debian package. dpkg-buildpackage writes beside the source folder.
(cd "$work/source/cvfrontend-$version" &&
  DEB_BUILD_OPTIONS="parallel=${JOBS:-8}" dpkg-buildpackage -b -us -uc)
deb="cvfrontend_${deb_version}_${arch}.deb"
lintian --fail-on error,warning --tag-display-limit 0 "$work/source/$deb"
cp "$work/source/$deb" "$dist/"

# The Windows program, built alone (no tests) and stripped of its symbols and
# debug sections whether or not the build already did.
windows="$work/windows"
cmake -S "$work/source/cvfrontend-$version" -B "$windows" \
  -DCMAKE_TOOLCHAIN_FILE="$work/source/cvfrontend-$version/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVF_BUILD_TESTS=OFF -DCVF_BUILD_BENCH=OFF >/dev/null
cmake --build "$windows" -j"${JOBS:-8}" --target cvfrontend
stage="$work/zip/cvfrontend-$version-win64"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/cvfrontend.exe" "$windows/src/cvfrontend.exe"
sed 's/\r*$/\r/' "$root/data/README-windows.txt" >"$stage/README.txt"
zip="cvfrontend-$version-win64.zip"
(cd "$work/zip" && zip -q -X -r "$dist/$zip" "cvfrontend-$version-win64")

echo "Built $dist/$deb and $dist/$zip"
