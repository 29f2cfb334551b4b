#!/usr/bin/env bash
# Installs what the program needs, builds only the program, and starts it. Without
# a display it runs on a virtual one (Xvfb) and says which.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" run
"$root/scripts/build.sh" program
exe=${BUILD_DIR:-$root/build}/src/cvfrontend
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi

# No display: a virtual one of our own, on the first free number, which the
# server writes to a file once it accepts clients. Nothing shows it, so say
# where the window is and how to look at it.
build=${BUILD_DIR:-$root/build}
number_file="$build/xvfb-display"
rm -f "$number_file"
# In a session of its own: Ctrl+C and a closed terminal reach the terminal's
# process group, and the display must outlast the front end's orderly end.
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" 2>"$build/xvfb.log" </dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -f "$number_file"' EXIT
for _ in $(seq 100); do
  [ -s "$number_file" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "The virtual display (Xvfb) did not start; see $build/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$number_file" ]; then
  echo "The virtual display (Xvfb) did not come up; see $build/xvfb.log" >&2
  exit 1
fi
display=":$(tr -d '[:space:]' <"$number_file")"
cat >&2 <<EOF2
No display was found (DISPLAY is not set), so the window is on a virtual
display of its own, $display (Xvfb): it runs, but nothing shows it.
For a picture of it, from another terminal (ImageMagick's import, which
scripts/setup.sh test installs):
  DISPLAY=$display import -window root shot.png
To have it on your screen instead, run this where DISPLAY is set.
Ctrl+C ends it as its close box does: what you typed is saved.
EOF2
# The program runs beside this script, which passes an interrupt or a
# hang-up on to it as SIGTERM (a background job ignores SIGINT) and waits
# for its orderly end; the virtual display goes afterwards.
DISPLAY=$display "$exe" "$@" &
app=$!
signalled=0
trap 'signalled=130; kill "$app" 2>/dev/null || true' INT
trap 'signalled=143; kill "$app" 2>/dev/null || true' TERM
trap 'signalled=129; kill "$app" 2>/dev/null || true' HUP
# A trap ends a wait early: wait again until the program has ended, then
# take its own status (bash keeps it).
while kill -0 "$app" 2>/dev/null; do
  wait "$app" 2>/dev/null || true
done
status=0
wait "$app" 2>/dev/null || status=$?
# The program's own failure wins over the signal that ended it.
if [ "$status" -eq 0 ]; then status=$signalled; fi
exit "$status"
