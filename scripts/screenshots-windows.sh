#!/usr/bin/env bash
# Captures the Windows program's main dialog with every page, and the boxes a
# page brings up, under Wine on a virtual display, as PNG files in
# shots-windows/ (or the folder given). Builds the Windows program first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/shots-windows}
mkdir -p "$out"
out=$(cd "$out" && pwd)
"$root/scripts/build-windows.sh"
build=${BUILD_DIR:-$root/build-windows}
prefix=$(mktemp -d)
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
capture() {
  wine wineboot --init >/dev/null 2>&1
  # Wine draws the captions itself (there is no window manager on the
  # virtual display), in the dialog font the templates name.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  cp /usr/share/wine/fonts/sserife.fon /usr/share/wine/fonts/ms_sans_serif.ttf "$prefix/drive_c/windows/Fonts/"
  wine "$build/tests/cvf_render_pages.exe" "Z:$out"
  wineserver -w
}
export -f capture
export build out prefix
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c capture
for bmp in "$out"/*.bmp; do
  convert "$bmp" "${bmp%.bmp}.png"
  rm "$bmp"
done
ls "$out"
