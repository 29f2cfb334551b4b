#!/usr/bin/env bash
# Installs what the front end needs on Debian 12. Run as root (or with sudo
# available). Only missing packages are installed; without root and without
# sudo it lists them and exits with status 3.
#
#   setup.sh run      what building and running the program needs
#   setup.sh test     that, and what the tests, benchmarks and screenshots add
#                     (the default)
#   setup.sh windows  that, and the Windows cross-build and Wine to test it
#   setup.sh package  the program's and the Windows build's, and Debian's
#                     packaging tools (scripts/package.sh)
set -euo pipefail

mode=${1:-test}

# Building and running: compiler, CMake, Qt 6 Widgets, a font, and a virtual
# display for machines without one.
run_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  fonts-dejavu-core
  xvfb xauth
)

# Testing adds GoogleTest, Google Benchmark, Xlib (a test reads the window's
# title from the X server), ImageMagick for the screenshots, a real engine
# with the Freedoom IWADs and a node builder for the end-to-end tests; Flatpak,
# debootstrap and a session bus for the test of the same engine sandboxed
# (scripts/flatpak-rig.sh); the accessibility bus with the client library
# screen readers use, and GLib's desktop-entry reader.
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libx11-dev imagemagick openbox
  chocolate-doom freedoom zdbsp
  desktop-file-utils appstream
  flatpak debootstrap dbus-daemon
  at-spi2-core dbus-bin python3-pyatspi gir1.2-atspi-2.0 python3-gi gir1.2-glib-2.0
)

# The Windows build adds mingw-w64 with POSIX threads, its binutils (objdump,
# windres) and tools, and 64-bit Wine with its fonts for the tests.
# GoogleTest comes as source (googletest).
windows_packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  wine wine64 fonts-wine locales
)

# Releases add Debian's packaging tools and lintian, ImageMagick and zip for
# the Windows program's icon and archive, and debootstrap for the check of the
# package in a fresh root (scripts/check-package.sh).
package_packages=(
  debhelper dpkg-dev fakeroot lintian zip debootstrap imagemagick
)

case "$mode" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
windows) packages=("${run_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${windows_packages[@]}" "${package_packages[@]}") ;;
*)
  echo "usage: $0 [run|test|windows|package]" >&2
  exit 2
  ;;
esac

# Wine takes a program's ANSI code page from the locale: the text tests run
# under en_US (1252) and ja_JP (932), which must exist.
windows_locales() {
  [ "$mode" = windows ] || return 0
  local need=()
  locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$' || need+=(en_US)
  locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$' || need+=(ja_JP)
  [ ${#need[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  for l in "${need[@]}"; do
    $sudo localedef -i "$l" -f UTF-8 "$l.UTF-8"
  done
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  windows_locales
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    # Only root installs packages; say what is missing and how to get it.
    {
      echo "Missing packages: ${missing[*]}"
      echo "Installing them needs root, and sudo is not installed. Ask root to run:"
      echo "  apt-get install --no-install-recommends ${missing[*]}"
      echo "or run $0 $mode as root."
    } >&2
    exit 3
  fi
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
windows_locales
