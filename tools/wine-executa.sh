#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine in the build folder's private prefix, quietly:
# no debug output, no Mono/Gecko prompts. CTest uses it as the cross-compiling emulator.
# The prefix is the folder named by ORVANA_WINEPREFIX, else "wineprefix" beside this build's bin/.
set -euo pipefail
programa=$1
shift
if [[ -z ${ORVANA_WINEPREFIX:-} ]]; then
  ORVANA_WINEPREFIX=$(cd "$(dirname "$programa")/.." && pwd)/wineprefix
fi
export WINEPREFIX=$ORVANA_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$programa" "$@"
