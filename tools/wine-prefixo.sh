#!/usr/bin/env bash
# Creates the private Wine prefix of a build folder once (about 8 s, 700 MB) and keeps it.
# Usage: tools/wine-prefixo.sh BUILD_FOLDER
set -euo pipefail
export WINEPREFIX=$(cd "$1" && pwd)/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # The profile's Desktop, Documents... are links into $HOME: make them real folders so that
  # shortcuts and files made by the tests stay inside the prefix.
  for pasta in "$WINEPREFIX"/drive_c/users/*/*; do
    if [[ -L $pasta ]]; then rm "$pasta" && mkdir "$pasta"; fi
  done
fi
echo "$WINEPREFIX"
