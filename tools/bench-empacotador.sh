#!/usr/bin/env bash
# Runs the archiver benchmark (bench/empacotador) of a Windows build folder under Wine in Xvfb.
# The build folder defaults to the shipped 32-bit build where Wine runs it (tools/bits.sh).
# Usage: tools/bench-empacotador.sh [BUILD_FOLDER] [rounds]
set -euo pipefail
raiz=$(cd "$(dirname "$0")" && pwd)
source "$raiz/bits.sh"
escolhe_build "$@"
set -- "${argumentos[@]}"
cmake --build "$pasta" --target Empacotador >/dev/null
export WINEPREFIX=$("$raiz/wine-prefixo.sh" "$pasta")
"$raiz/wine-xvfb.sh" bash "$raiz/../bench/empacotador/bench-empacotador.sh" "$pasta" "" "$@"
