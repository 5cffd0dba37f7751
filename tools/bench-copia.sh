#!/usr/bin/env bash
# Runs the folder-copy benchmark of a Windows build folder under Wine in Xvfb (tools/wine-xvfb.sh).
# The build folder defaults to the shipped 32-bit build where Wine runs it (tools/bits.sh).
# Usage: tools/bench-copia.sh [BUILD_FOLDER] [repetitions]
set -euo pipefail
raiz=$(cd "$(dirname "$0")" && pwd)
source "$raiz/bits.sh"
escolhe_build "$@"
set -- "${argumentos[@]}"
cmake --build "$pasta" --target bench_copia >/dev/null
export WINEPREFIX=$("$raiz/wine-prefixo.sh" "$pasta")
"$raiz/wine-xvfb.sh" wine "$pasta/bin/bench_copia.exe" "$@"
