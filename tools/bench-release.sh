#!/usr/bin/env bash
# Runs the whole-release benchmark (bench/release) of a Windows build folder under Wine in Xvfb: gives
# the build's prefix the workstation's drive X: and build share, starts a local FTP server (its
# password only in the environment), and takes both away afterwards.
# The build folder defaults to the shipped 32-bit build where Wine runs it (tools/bits.sh).
# Usage: tools/bench-release.sh [BUILD_FOLDER] [MB_PER_FILE [ROUNDS]]
set -euo pipefail
raiz=$(cd "$(dirname "$0")" && pwd)
source "$raiz/bits.sh"
escolhe_build "$@"
set -- "${argumentos[@]}"
cmake --build "$pasta" --target bench_release >/dev/null
export WINEPREFIX=$("$raiz/wine-prefixo.sh" "$pasta")
export ORVANA_WINEPREFIX=$WINEPREFIX
ftp=$(mktemp -d /tmp/bench_release_ftp.XXXXXX)
mkdir -p "$ftp/raiz" "$ftp/estado"
ORVANA_SENHA_FTP=$(head -c 64 /dev/urandom | base64 | tr -dc 'a-zA-Z0-9' | head -c 16)
export ORVANA_SENHA_FTP
"$raiz/estacao-compilacao.sh" monta "$pasta"
/usr/bin/python3 "$raiz/servidor-ftp.py" --raiz "$ftp/raiz" --estado "$ftp/estado" --usuario bench --limite 3600 &
trap 'touch "$ftp/estado/parar"; sleep 0.3; "$raiz/estacao-compilacao.sh" desmonta "$pasta"; rm -rf "$ftp"' EXIT
for _ in $(seq 100); do [[ -f $ftp/estado/porta ]] && break; sleep 0.1; done
"$raiz/wine-xvfb.sh" wine "$pasta/bin/bench_release.exe" "$(cat "$ftp/estado/porta")" bench "$@"
