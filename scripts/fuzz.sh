#!/usr/bin/env bash
# Builds the fuzz harnesses with clang's libFuzzer (and AddressSanitizer and
# UBSan) into build-fuzz/ and fuzzes one of them, starting from its seed
# corpus. New inputs go to build-fuzz/corpus/<harness>, never into the seeds.
#
#   fuzz.sh                          lists the harnesses
#   fuzz.sh HARNESS [libFuzzer options...]
#   fuzz.sh settings_parse -max_total_time=600 -jobs=4
#
# Without clang++ it says so and does nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
harnesses=(settings_parse settings_round_trip registry_calls arg_writer)
if [ $# -eq 0 ]; then
  echo "harnesses: ${harnesses[*]}"
  exit 0
fi
harness=$1
shift
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed (apt-get install clang); nothing fuzzed" >&2
  exit 0
fi
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVF_BUILD_TESTS=ON \
  -DCVF_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "cvf_fuzz_$harness"
mkdir -p "$build/corpus/$harness"
exec "$build/tests/fuzz/cvf_fuzz_$harness" "$build/corpus/$harness" "$root/tests/fuzz/corpus/$harness" "$@"
