#!/usr/bin/env bash
# Installs what the program and the tests need, builds everything, and runs every test:
# the Linux build's, then the Windows build's under Wine. Both builds' packages
# are asked for at once, so a user without sudo gets one list for root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" windows
"$root/scripts/build.sh" all
build=${BUILD_DIR:-$root/build}
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300

windows=${WINDOWS_BUILD_DIR:-$root/build-windows}
BUILD_DIR=$windows "$root/scripts/build-windows.sh"
ctest --test-dir "$windows" --output-on-failure -j"$(nproc)" --timeout 300
