#!/usr/bin/env bash
# Renders the main dialog with every page, and every dialog, to PNG files in
# shots/ (or the folder given), on a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/shots}
mkdir -p "$out"
"$root/scripts/setup.sh" test
"$root/scripts/build.sh" all
build=${BUILD_DIR:-$root/build}
XDG_CONFIG_HOME=$(mktemp -d) xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/cvf_render_pages" "$out"
