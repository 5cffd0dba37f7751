#!/usr/bin/env bash
# Runs the installers benchmark (bench/instaladores) of a Windows build folder under Wine in Xvfb.
# The build folder defaults to the shipped 32-bit build where Wine runs it (tools/bits.sh).
# Usage: tools/bench-instaladores.sh [BUILD_FOLDER] [repetitions]
set -euo pipefail
raiz=$(cd "$(dirname "$0")" && pwd)
source "$raiz/bits.sh"
escolhe_build "$@"
set -- "${argumentos[@]}"
cmake --build "$pasta" --target bench_instaladores >/dev/null
export WINEPREFIX=$("$raiz/wine-prefixo.sh" "$pasta")
"$raiz/wine-xvfb.sh" wine "$pasta/bin/bench_instaladores.exe" "$@"
