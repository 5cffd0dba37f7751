#!/usr/bin/env bash
# Runs the folder-copy benchmark of a Windows build folder under Wine, inside Xvfb, with one
# persistent, warmed wineserver that is stopped afterwards.
# Usage: tools/bench-copia.sh BUILD_FOLDER [repetitions]
set -euo pipefail
if [[ ${1:-} == --dentro-do-xvfb ]]; then
  shift
  programa=$1
  shift
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
  resultado=0
  wine "$programa" "$@" || resultado=$?
  wineserver -k || true
  wineserver -w || true
  exit $resultado
fi
raiz=$(cd "$(dirname "$0")" && pwd)
pasta=$(cd "$1" && pwd)
shift
cmake --build "$pasta" --target bench_copia >/dev/null
prefixo=$("$raiz/wine-prefixo.sh" "$pasta")
export WINEPREFIX=$prefixo WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb-run -a -s "-screen 0 1024x768x24" bash "$raiz/bench-copia.sh" --dentro-do-xvfb "$pasta/bin/bench_copia.exe" "$@"
