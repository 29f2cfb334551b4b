#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR).
#
#   build.sh program   only the program, build/src/cvfrontend
#   build.sh all       the program, the tests and the benchmarks (the default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
mode=${1:-all}
case "$mode" in
program)
  # A build folder that already has the tests keeps them; a new one is made
  # without, so that nothing the tests need has to be installed.
  options=()
  if [ ! -f "$build/CMakeCache.txt" ]; then
    options=(-DCVF_BUILD_TESTS=OFF -DCVF_BUILD_BENCH=OFF)
  fi
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
  cmake --build "$build" -j"$(nproc)" --target cvfrontend
  ;;
all)
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVF_BUILD_TESTS=ON -DCVF_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" -j"$(nproc)"
  ;;
*)
  echo "usage: $0 [program|all]" >&2
  exit 2
  ;;
esac
