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
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" 2>"$build/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$number_file"' EXIT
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
To see it, from another terminal:
  x11vnc -display $display        and a VNC viewer on localhost, or
  DISPLAY=$display import -window root shot.png   for a picture of it.
To have it on your screen instead, run this where DISPLAY is set.
EOF2
# The program runs beside this script so that an interrupt or a hang-up
# reaches it and the virtual display still goes afterwards.
DISPLAY=$display "$exe" "$@" &
app=$!
trap 'kill "$app" 2>/dev/null; wait "$app"; exit 130' INT
trap 'kill "$app" 2>/dev/null; wait "$app"; exit 143' TERM
trap 'kill "$app" 2>/dev/null; wait "$app"; exit 129' HUP
status=0
wait "$app" || status=$?
exit "$status"
