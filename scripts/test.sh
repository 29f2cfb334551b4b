#!/usr/bin/env bash
# Installs what the program and the tests need, builds everything, and runs every test:
# the Linux build's, the headless backend's (only what it runs), then the
# Windows build's under Wine.
#
# Each suite runs with a HOME and a TMPDIR of its own, both empty, and fails
# when it leaves anything in either: the tests keep what they make in folders
# of their own and start no session bus (tests/support/program_folders.h).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# isolated COMMAND...: runs COMMAND with an empty HOME and TMPDIR (the latter
# open to all, as /tmp is, for the tests that drop to another user) and fails
# when they are not empty afterwards.
isolated() {
  local home tmp status=0 left
  home=$(mktemp -d)
  tmp=$(mktemp -d)
  chmod 1777 "$tmp"
  HOME=$home TMPDIR=$tmp "$@" || status=$?
  left=$(find "$home" "$tmp" -mindepth 1 -maxdepth 3 | head -20)
  if [ -n "$left" ]; then
    echo "test.sh: the tests left files in HOME or TMPDIR:" >&2
    echo "$left" >&2
    status=1
  fi
  rm -rf "$home" "$tmp"
  return $status
}

"$root/scripts/setup.sh" test
"$root/scripts/build.sh" all
build=${BUILD_DIR:-$root/build}
isolated ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300

none=${NONE_BUILD_DIR:-$root/build-none}
cmake -S "$root" -B "$none" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVF_GUI_BACKEND=none -DCVF_BUILD_BENCH=OFF >/dev/null
cmake --build "$none" -j"$(nproc)" --target cvfrontend test_portable_none test_settings
isolated ctest --test-dir "$none" --output-on-failure -j"$(nproc)" --timeout 300

windows=${WINDOWS_BUILD_DIR:-$root/build-windows}
BUILD_DIR=$windows "$root/scripts/build-windows.sh"
isolated ctest --test-dir "$windows" --output-on-failure -j"$(nproc)" --timeout 300
