#!/usr/bin/env bash
# Runs a Windows program under Wine, the emulator CTest uses for the Windows
# build: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
#        wine-run.sh PREFIX --stop   ends the prefix's Wine and virtual display
#
# With CVF_WINE_SHARED=1 (the tests) Wine's server and the virtual display
# stay for the next program, until --stop. Without it (a program run by hand,
# the benchmark) a run that found no server running ends the server, Wine's
# helpers and the display it started once its program has ended, unless
# another run is still using the prefix.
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
# the debugger's box on the display until the test's time-out. No menu
# entries or file types for the desktop of the person running the tests.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
# Wine's files outside the prefix stay in the build folder too: its home and
# runtime folder, and its server's socket folder, which Debian's Wine makes
# under TMPDIR (a short name beside the prefix: the socket's path in it,
# about 40 bytes more, must fit in 107). A build folder too deep for that
# keeps the system's temporary folder.
state=$prefix.state
mkdir -p "$state/home" "$state/run"
chmod 700 "$state/run"
export HOME=$state/home XDG_RUNTIME_DIR=$state/run
export XDG_CONFIG_HOME=$state/home/.config XDG_DATA_HOME=$state/home/.local/share XDG_CACHE_HOME=$state/home/.cache
wine_tmp=$(dirname "$prefix")/.wt
if [ ${#wine_tmp} -le 64 ]; then
  mkdir -p "$wine_tmp"
  export TMPDIR=$wine_tmp
fi
if ! command -v wine >/dev/null; then
  echo "wine-run.sh: Wine is not installed (scripts/setup.sh windows)" >&2
  exit 127
fi
mkdir -p "$(dirname "$prefix")"

# Window programs need a display. Without one of the caller's, the prefix gets
# a virtual one (Xvfb) of its own, shared by every program of the build, that
# lasts until --stop. It must not end by itself: other builds on the machine
# start X servers too, and one of them would take the number it leaves free
# while a program of this build is about to use it.
# A server started with -displayfd takes no lock file, so xvfb-run -a (which
# looks only for lock files) would start another on the same number, whose
# programs then reach this one's display and take its focus. The runner
# writes the lock the X server would, and removes it at --stop.
own_display() {
  # Ours while the process we started runs: it holds its number until it ends.
  local pid=$1 name
  read -r name <"/proc/$pid/comm" 2>/dev/null || return 1
  [ "$name" = Xvfb ]
}

# Starts a virtual display and writes "PID :NUMBER" to the file $1; the rest
# are Xvfb's own options. Xvfb picks a free number itself (-displayfd); one
# that loses a race for it to another server, or does not come up on a busy
# machine, is retried.
launch_xvfb() {
  local file=$1 pid display attempt
  shift
  for attempt in 1 2 3; do
    rm -f "$file.number"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" \
      3>"$file.number" </dev/null >/dev/null 2>&1 8>&- 9>&- &
    pid=$!
    for _ in $(seq 200); do
      if [ -s "$file.number" ] && display=:$(head -n1 "$file.number") && own_display "$pid" "$display"; then
        rm -f "$file.number"
        echo "$pid $display" >"$file"
        (set -C && printf '%10d\n' "$pid" >"/tmp/.X${display#:}-lock") 2>/dev/null || true
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
  done
  rm -f "$file.number"
  echo "wine-run.sh: the virtual display (Xvfb) did not start; no test ran" >&2
  return 1
}

# Ends a display launch_xvfb started, with its lock file.
end_xvfb() {
  local pid display holder
  if [ -f "$1" ] && read -r pid display <"$1"; then
    if own_display "$pid" "$display"; then
      kill "$pid" 2>/dev/null || true
    fi
    # Also when it ended by itself (-terminate).
    if read -r holder <"/tmp/.X${display#:}-lock" && [ "$holder" = "$pid" ]; then
      rm -f "/tmp/.X${display#:}-lock"
    fi 2>/dev/null
  fi
  rm -f "$1"
}

start_display() {
  local pid display
  if ! { [ -f "$prefix.xvfb" ] && read -r pid display <"$prefix.xvfb" && own_display "$pid" "$display"; }; then
    launch_xvfb "$prefix.xvfb" || return 1
    read -r pid display <"$prefix.xvfb"
  fi
  echo "$display"
}

# Wine's services keep its server alive once they run, so the last test of a
# run ends them, and the display, here (the CTest fixture "wine").
stop() {
  (
    flock 9
    if [ -d "$prefix" ]; then
      wineserver -k 8>&- 9>&- 2>/dev/null || true
      wineserver -w 8>&- 9>&- 2>/dev/null || true
    fi
    end_xvfb "$prefix.xvfb"
    rm -f "$prefix.display" "$state/desktop"
  ) 9>"$prefix.lock"
}
if [ "${1:-}" = "--stop" ]; then
  stop
  exit 0
fi

# After a run by hand: what it started goes, once no other run uses it.
end_run() {
  if [ "$started_server" = true ] && [ "${CVF_WINE_SHARED:-}" != 1 ] && flock -n -x 8; then
    stop
  fi
}

# Every run holds this lock shared while it lasts, so that the one that
# started the server can tell whether another still uses it. Wine's own
# processes must not hold it: each is started with it closed.
exec 8>"$prefix.users"
flock -s 8
started_server=false

# The prefix is set up, and its display chosen, under the lock; the display
# is read there too, as another program may be choosing it at the same time.
{
  flock 9
  if [ ! -f "$prefix/.cvf-ready" ]; then
    wine wineboot --init </dev/null >/dev/null 2>&1 8>&- 9>&- || true
    # With no window manager on the display Wine draws the captions itself
    # (a managed window would also wait two seconds for a manager at every
    # hide), and the prefix gets Wine's own "MS Sans Serif", the font the
    # dialog templates name, so dialogs look as they do on Windows.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 8>&- 9>&- || true
    for font in sserife.fon ms_sans_serif.ttf; do
      if [ -f "/usr/share/wine/fonts/$font" ]; then
        cp "/usr/share/wine/fonts/$font" "$prefix/drive_c/windows/Fonts/" || true
      fi
    done
    wineserver -w 8>&- 9>&- || true
    if [ ! -f "$prefix/system.reg" ]; then
      echo "wine-run.sh: Wine could not set up its prefix $prefix; no test ran" >&2
      exit 125
    fi
    touch "$prefix/.cvf-ready"
  fi
  # Wine's own helpers (services, device drivers) inherit the output of the
  # program that starts them and outlive it, so a harness reading a test's
  # output would wait for them. A server that stays a while after its last
  # program, with the helpers started apart from any test, avoids that and
  # makes each start quick. Exit status 0: no server was running yet. None
  # of them may hold the lock.
  # A program that asks for a display of its own (CVF_WINE_OWN_DISPLAY=1)
  # still has Wine's desktop and helpers started on the shared one, which
  # outlives it.
  if [ -z "${DISPLAY:-}" ] || [ "${CVF_WINE_OWN_DISPLAY:-}" = 1 ]; then
    DISPLAY=$(start_display) || exit 125
  fi
  export DISPLAY
  if wineserver -p 30 </dev/null >/dev/null 2>&1 8>&- 9>&-; then
    started_server=true
    rm -f "$state/desktop"
    wine wineboot </dev/null >/dev/null 2>&1 8>&- 9>&- || true
  fi
  # Wine's desktop comes up for the first window of a new server, and fails
  # when several programs start it at once: the first window test of the
  # server makes it here, alone (listing its tests makes one window).
  if [ "${CVF_WINE_OWN_DISPLAY:-}" = 1 ] && [ ! -f "$state/desktop" ]; then
    if wine "$1" --gtest_list_tests </dev/null >/dev/null 2>&1 8>&- 9>&-; then
      touch "$state/desktop"
    fi
  fi
} 9>"$prefix.lock"

# A window test gets a display of its own, which nothing else shows on and
# which ends with it: no window another program shows takes its focus.
if [ "${CVF_WINE_OWN_DISPLAY:-}" = 1 ]; then
  own=$state/display-$$
  trap 'end_xvfb "$own"' EXIT
  trap 'exit 143' TERM INT
  # Status 125 from a window test: it found Wine's desktop failed to start
  # (several programs started it at once) and ran no test.
  # A program that failed before printing anything never reached its main
  # either (below); it is run again too.
  out=$(mktemp "$state/out.XXXXXX")
  trap 'end_xvfb "$own"; rm -f "$out"; end_run' EXIT
  for attempt in 1 2 3; do
    launch_xvfb "$own" -terminate || exit 125
    read -r _ DISPLAY <"$own"
    set +e
    wine "$@" 8>&- | tee "$out"
    status=${PIPESTATUS[0]}
    set -e
    end_xvfb "$own"
    if [ "$status" = 125 ]; then
      echo "wine-run.sh: Wine's desktop was not ready (attempt $attempt)" >&2
    elif [ "$status" != 0 ] && [ ! -s "$out" ]; then
      echo "wine-run.sh: $1 ended with status $status before it printed anything (attempt $attempt)" >&2
    else
      break
    fi
  done
  exit "$status"
fi
# A program that fails before it prints a line never reached its main:
# Wine did not start it (seen, rarely, on a busy machine: 0.03 s, no output).
# That is retried and said, not taken for the program's own failure; a
# GoogleTest program always prints before it runs a test.
out=$(mktemp "$state/out.XXXXXX")
trap 'rm -f "$out"; end_run' EXIT
for attempt in 1 2 3; do
  set +e
  wine "$@" 8>&- | tee "$out"
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" = 0 ] || [ -s "$out" ]; then
    break
  fi
  echo "wine-run.sh: $1 ended with status $status before it printed anything (attempt $attempt)" >&2
done
exit "$status"
