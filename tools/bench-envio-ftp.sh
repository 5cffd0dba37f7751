#!/usr/bin/env bash
# Runs the upload benchmark (bench/envioftp) of a Windows build folder under Wine in Xvfb.
# The build folder defaults to the shipped 32-bit build where Wine runs it (tools/bits.sh).
# Usage: tools/bench-envio-ftp.sh [BUILD_FOLDER] [ROUNDS]
set -euo pipefail
raiz=$(cd "$(dirname "$0")" && pwd)
source "$raiz/bits.sh"
escolhe_build "$@"
set -- "${argumentos[@]}"
cmake --build "$pasta" --target bench_envio_ftp >/dev/null
export WINEPREFIX=$("$raiz/wine-prefixo.sh" "$pasta")
"$raiz/wine-xvfb.sh" bash "$raiz/../bench/envioftp/bench-envio-ftp.sh" "$pasta" "$@"
