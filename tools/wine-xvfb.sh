#!/usr/bin/env bash
# Runs a command inside Xvfb (1024x768) with one persistent, warmed wineserver for the Wine prefix
# in WINEPREFIX, and stops that server afterwards so no Wine process outlives the command.
# Usage: WINEPREFIX=... tools/wine-xvfb.sh COMMAND [arguments...]; exits with the command's code.
set -euo pipefail
if [[ ${1:-} == --dentro-do-xvfb ]]; then
  shift
  wineserver -p
  # Without this first run the persistent server can hang the first program started.
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
  resultado=0
  "$@" || resultado=$?
  wineserver -k || true
  wineserver -w || true
  exit $resultado
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --dentro-do-xvfb "$@"
