#!/usr/bin/env bash
# Runs a Windows program under Wine, the emulator CTest uses for the Windows
# build: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
#        wine-run.sh PREFIX --stop   ends the prefix's Wine and virtual display
#
# The Wine prefix (a private C: drive and registry) lives in the build folder,
# so tests never touch the prefix of the person running them. It is set up
# once, under a lock, by the first program that needs it.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No prompts to install Mono or Gecko: the programs need neither.
# A program that crashes ends at once with its fault instead of waiting in
# the debugger's box on the display until the test's time-out.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
if ! command -v wine >/dev/null; then
  echo "wine-run.sh: Wine is not installed (scripts/setup.sh windows)" >&2
  exit 127
fi
mkdir -p "$(dirname "$prefix")"

# Wine's services keep its server alive once they run, so the last test of a
# run ends them, and the display, here (the CTest fixture "wine").
if [ "${1:-}" = "--stop" ]; then
  (
    flock 9
    if [ -d "$prefix" ]; then
      wineserver -k 9>&- 2>/dev/null || true
    fi
    if [ -f "$prefix.xvfb" ] && read -r pid _ <"$prefix.xvfb"; then
      kill "$pid" 2>/dev/null || true
    fi
    rm -f "$prefix.xvfb" "$prefix.display" "$prefix.current-display"
  ) 9>"$prefix.lock"
  exit 0
fi

# Window programs need a display. Without one of the caller's, the prefix gets
# a virtual one (Xvfb) of its own, shared by every program of the build; --stop
# ends it, and it ends by itself a while after its last window program.
start_display() {
  local pid display
  if [ -f "$prefix.xvfb" ] && read -r pid display <"$prefix.xvfb" && kill -0 "$pid" 2>/dev/null; then
    echo "$display"
    return
  fi
  rm -f "$prefix.display"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -terminate 20 \
    3>"$prefix.display" </dev/null >/dev/null 2>&1 9>&- &
  pid=$!
  for _ in $(seq 100); do
    if [ -s "$prefix.display" ]; then
      display=:$(head -n1 "$prefix.display")
      echo "$pid $display" >"$prefix.xvfb"
      echo "$display"
      return
    fi
    sleep 0.1
  done
  echo "wine-run.sh: Xvfb did not start" >&2
  exit 1
}

(
  flock 9
  if [ ! -f "$prefix/.cvf-ready" ]; then
    wine wineboot --init </dev/null >/dev/null 2>&1 9>&- || true
    # With no window manager on the display Wine draws the captions itself
    # (a managed window would also wait two seconds for a manager at every
    # hide), and the prefix gets Wine's own "MS Sans Serif", the font the
    # dialog templates name, so dialogs look as they do on Windows.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 9>&- || true
    for font in sserife.fon ms_sans_serif.ttf; do
      if [ -f "/usr/share/wine/fonts/$font" ]; then
        cp "/usr/share/wine/fonts/$font" "$prefix/drive_c/windows/Fonts/" || true
      fi
    done
    wineserver -w 9>&- || true
    touch "$prefix/.cvf-ready"
  fi
  # Wine's own helpers (services, device drivers) inherit the output of the
  # program that starts them and outlive it, so a harness reading a test's
  # output would wait for them. A server that stays a while after its last
  # program, with the helpers started apart from any test, avoids that and
  # makes each start quick. Exit status 0: no server was running yet. None
  # of them may hold the lock.
  if [ -z "${DISPLAY:-}" ]; then
    start_display >"$prefix.current-display"
  else
    echo "$DISPLAY" >"$prefix.current-display"
  fi
  if DISPLAY=$(cat "$prefix.current-display") wineserver -p 30 </dev/null >/dev/null 2>&1 9>&-; then
    DISPLAY=$(cat "$prefix.current-display") wine wineboot </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$prefix.lock"
DISPLAY=$(cat "$prefix.current-display")
export DISPLAY
exec wine "$@"
