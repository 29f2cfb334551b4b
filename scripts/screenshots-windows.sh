#!/usr/bin/env bash
# Captures the Windows program's main dialog with every page, and the boxes a
# page brings up, under Wine on a virtual display, as PNG files in
# shots-windows/ (or the folder given). Builds the Windows program first.
# DPI=144 captures them as a desktop at 150 % shows them (default 96).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-windows}
if [ "${1:-}" = "--capture" ]; then
  # On the virtual display, in a prefix of its own, set up as the tests have
  # it.
  # Its Wine server, with the helpers it starts, ends before the prefix goes.
  prefix=$(mktemp -d)
  trap '"$root/cmake/wine-run.sh" "$prefix/wine" --stop; rm -rf "$prefix"' EXIT
  "$root/cmake/wine-run.sh" "$prefix/wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "${DPI:-96}" /f >/dev/null
  "$root/cmake/wine-run.sh" "$prefix/wine" "$build/tests/cvf_render_pages.exe" "Z:$2"
  exit 0
fi
out=${1:-$root/shots-windows}
mkdir -p "$out"
out=$(cd "$out" && pwd)
"$root/scripts/build-windows.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --capture "$out"
for bmp in "$out"/*.bmp; do
  convert "$bmp" "${bmp%.bmp}.png"
  rm "$bmp"
done
ls "$out"
