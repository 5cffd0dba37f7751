#!/usr/bin/env bash
# Runs CTest for a Windows build folder inside Xvfb, with one persistent, warmed wineserver, and
# stops that server afterwards so no process outlives the run. Extra arguments go to ctest.
# Usage: tools/wine-ctest.sh BUILD_FOLDER [ctest arguments...]
set -euo pipefail
if [[ ${1:-} == --dentro-do-xvfb ]]; then
  shift
  pasta=$1
  shift
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
  resultado=0
  ctest --test-dir "$pasta" --output-on-failure "$@" || resultado=$?
  wineserver -k || true
  wineserver -w || true
  exit $resultado
fi
raiz=$(cd "$(dirname "$0")" && pwd)
pasta=$(cd "$1" && pwd)
shift
prefixo=$("$raiz/wine-prefixo.sh" "$pasta")
export WINEPREFIX=$prefixo WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" ORVANA_WINEPREFIX=$prefixo
xvfb-run -a -s "-screen 0 1024x768x24" bash "$raiz/wine-ctest.sh" --dentro-do-xvfb "$pasta" "$@"
