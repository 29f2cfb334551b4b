#!/usr/bin/env bash
# Runs a Windows program that shows windows under Wine, on a virtual display
# of its own: wine-window-run.sh PREFIX PROGRAM [ARGUMENTS...]
#
# With no window manager on the display Wine draws the captions itself
# (Managed=N; a managed window would also wait two seconds for a manager at
# every hide), and the prefix gets Wine's own "MS Sans Serif", the font the
# dialog templates name, so dialogs look as on Windows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
shift
if [ -z "${CVF_WINDOW_DISPLAY:-}" ]; then
  export CVF_WINDOW_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$prefix" "$@"
fi
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.cvf-windows-ready" ]; then
    "$here/wine-run.sh" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
      </dev/null >/dev/null 2>&1 9>&- || true
    fonts=$prefix/drive_c/windows/Fonts
    mkdir -p "$fonts"
    for font in sserife.fon ms_sans_serif.ttf; do
      if [ -f "/usr/share/wine/fonts/$font" ]; then
        cp "/usr/share/wine/fonts/$font" "$fonts/"
      fi
    done
    touch "$prefix/.cvf-windows-ready"
  fi
) 9>"$prefix.windows.lock"
exec "$here/wine-run.sh" "$prefix" "$@"
