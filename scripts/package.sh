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
#
# Both are reproducible: two builds of one commit give the same bytes. Every
# time stamp in them (the files in the package, the program's PE header and
# with it its checksum and the CRC of its debug link, the zip's entries) is
# SOURCE_DATE_EPOCH, by default the time of the last commit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=${DIST_DIR:-$root/dist}
work=${PACKAGE_BUILD_DIR:-$root/build-package}
"$root/scripts/setup.sh" package
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH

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
folder="cvfrontend-$version-win64"
stage="$work/zip/$folder"
mkdir -p "$stage"
# strip, as the linker, takes the PE time stamp from SOURCE_DATE_EPOCH.
x86_64-w64-mingw32-strip -o "$stage/cvfrontend.exe" "$windows/src/cvfrontend.exe"
sed 's/\r*$/\r/' "$root/data/README-windows.txt" >"$stage/README.txt"
# The entries in a fixed order, with fixed modes and times and no extra
# fields (-X); zip stores local time, so the zone is fixed too.
chmod 755 "$stage" "$stage/cvfrontend.exe"
chmod 644 "$stage/README.txt"
touch -h -d "@$SOURCE_DATE_EPOCH" "$stage" "$stage/cvfrontend.exe" "$stage/README.txt"
zip="cvfrontend-$version-win64.zip"
(cd "$work/zip" && TZ=UTC zip -q -X "$dist/$zip" "$folder/" "$folder/README.txt" "$folder/cvfrontend.exe")

echo "Built $dist/$deb and $dist/$zip"
