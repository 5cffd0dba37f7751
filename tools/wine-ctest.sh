#!/usr/bin/env bash
# Runs CTest for a Windows build folder under Wine in Xvfb (tools/wine-xvfb.sh), with the build
# folder's own prefix. Extra arguments go to ctest.
# Usage: tools/wine-ctest.sh BUILD_FOLDER [ctest arguments...]
set -euo pipefail
raiz=$(cd "$(dirname "$0")" && pwd)
pasta=$(cd "$1" && pwd)
shift
prefixo=$("$raiz/wine-prefixo.sh" "$pasta")
export WINEPREFIX=$prefixo ORVANA_WINEPREFIX=$prefixo
"$raiz/wine-xvfb.sh" ctest --test-dir "$pasta" --output-on-failure "$@"
