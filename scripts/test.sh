#!/usr/bin/env bash
# Installs what the program and the tests need, builds everything, and runs every test:
# the Linux build's, the headless backend's (only what it runs), then the Windows build's
# under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
"$root/scripts/build.sh" all
build=${BUILD_DIR:-$root/build}
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300

none=${NONE_BUILD_DIR:-$root/build-none}
cmake -S "$root" -B "$none" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVF_GUI_BACKEND=none -DCVF_BUILD_BENCH=OFF >/dev/null
cmake --build "$none" -j"$(nproc)" --target cvfrontend test_portable_none test_settings
ctest --test-dir "$none" --output-on-failure -j"$(nproc)" --timeout 300

windows=${WINDOWS_BUILD_DIR:-$root/build-windows}
BUILD_DIR=$windows "$root/scripts/build-windows.sh"
ctest --test-dir "$windows" --output-on-failure -j"$(nproc)" --timeout 300
