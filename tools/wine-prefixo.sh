#!/usr/bin/env bash
# Creates the private Wine prefix of a build folder once (about 8 s, 700 MB) and keeps it while the
# Wine that made it is the one installed: a prefix made before wine32 was installed (or after it was
# removed) no longer starts anything ("could not load kernel32.dll"), so it is made anew.
# Usage: tools/wine-prefixo.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/bits.sh"
export WINEPREFIX=$(cd "$1" && pwd)/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
marca=$WINEPREFIX/.wine-do-prefixo
wine_atual="$(wine --version 2>/dev/null) 32bits=$(wine_executa_32bits && echo sim || echo nao)"
if [[ -f $WINEPREFIX/system.reg && $(cat "$marca" 2>/dev/null) != "$wine_atual" ]]; then
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
fi
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # The profile's Desktop, Documents... are links into $HOME: make them real folders so that
  # shortcuts and files made by the tests stay inside the prefix.
  for pasta in "$WINEPREFIX"/drive_c/users/*/*; do
    if [[ -L $pasta ]]; then rm "$pasta" && mkdir "$pasta"; fi
  done
  echo "$wine_atual" >"$marca"
fi
echo "$WINEPREFIX"
