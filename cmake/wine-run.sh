#!/usr/bin/env bash
# Runs a Windows program under Wine, the emulator CTest uses for the Windows
# build: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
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
export WINEDLLOVERRIDES="mscoree,mshtml="
if ! command -v wine >/dev/null; then
  echo "wine-run.sh: Wine is not installed (scripts/setup.sh windows)" >&2
  exit 127
fi
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.cvf-ready" ]; then
    wine wineboot --init </dev/null >/dev/null 2>&1 9>&- || true
    wineserver -w 9>&- || true
    touch "$prefix/.cvf-ready"
  fi
  # Wine's own helpers (services, device drivers) inherit the output of the
  # program that starts them and outlive it, so a harness reading a test's
  # output would wait for them. A server that stays a while after its last
  # program, with the helpers started apart from any test, avoids that and
  # makes each start quick. Exit status 0: no server was running yet. None
  # of them may hold the lock.
  if wineserver -p 30 </dev/null >/dev/null 2>&1 9>&-; then
    wine wineboot </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$prefix.lock"
exec wine "$@"
