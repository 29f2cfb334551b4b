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
# Settings (and, without a session's, a runtime folder) of the run's own,
# which go with it.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/config" "$scratch/runtime"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch/runtime}
# A window manager (openbox) draws the main window's frame with its title and
# icon for main-desktop.png.
XDG_CONFIG_HOME=$scratch/config xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  openbox >/dev/null 2>&1 & wm=$!
  sleep 1
  "$0" "$1"; rc=$?
  kill $wm
  exit $rc' "$build/tests/cvf_render_pages" "$out"
