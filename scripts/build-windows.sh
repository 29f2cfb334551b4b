#!/usr/bin/env bash
# Cross-builds the native Windows program and its tests with mingw-w64 into
# build-windows/ (or $BUILD_DIR): build-windows/src/cvfrontend.exe, a single
# executable that needs only the system's DLLs. Installs what is missing
# first. `ctest --test-dir build-windows` runs the tests under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" windows
build=${BUILD_DIR:-$root/build-windows}
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
