#!/usr/bin/env bash
# Renders the main dialog with every page, every dialog and the program's
# icon to PNG files in shots/ (or the folder given), on a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/shots}
mkdir -p "$out"
"$root/scripts/setup.sh" test
"$root/scripts/build.sh" all
build=${BUILD_DIR:-$root/build}
# Settings of the run's own, which go with it.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
# A window manager (openbox) draws the main window's frame with its title and
# icon for main-desktop.png.
XDG_CONFIG_HOME=$config xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  openbox >/dev/null 2>&1 & wm=$!
  sleep 1
  "$0" "$1"; rc=$?
  kill $wm
  exit $rc' "$build/tests/cvf_render_pages" "$out"
