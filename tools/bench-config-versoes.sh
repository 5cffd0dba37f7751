#!/usr/bin/env bash
# Runs the configuration-table benchmark (load and save of 200 rows on the engine form) of a
# Windows build folder under Wine in Xvfb (tools/wine-xvfb.sh).
# The build folder defaults to the shipped 32-bit build where Wine runs it (tools/bits.sh).
# Usage: tools/bench-config-versoes.sh [BUILD_FOLDER]
set -euo pipefail
raiz=$(cd "$(dirname "$0")" && pwd)
source "$raiz/bits.sh"
escolhe_build "$@"
set -- "${argumentos[@]}"
cmake --build "$pasta" --target bench_config_versoes >/dev/null
export WINEPREFIX=$("$raiz/wine-prefixo.sh" "$pasta")
"$raiz/wine-xvfb.sh" wine "$pasta/bin/bench_config_versoes.exe"
