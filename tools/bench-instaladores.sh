#!/usr/bin/env bash
# Runs the installers benchmark (bench/instaladores) of a Windows build folder under Wine in Xvfb.
# Usage: tools/bench-instaladores.sh BUILD_FOLDER [repetitions]
set -euo pipefail
raiz=$(cd "$(dirname "$0")" && pwd)
pasta=$(cd "$1" && pwd)
shift
cmake --build "$pasta" --target bench_instaladores >/dev/null
export WINEPREFIX=$("$raiz/wine-prefixo.sh" "$pasta")
"$raiz/wine-xvfb.sh" wine "$pasta/bin/bench_instaladores.exe" "$@"
