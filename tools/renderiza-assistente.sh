#!/usr/bin/env bash
# Renders every page of the installation wizard under Xvfb to PNG files, beside a package that
# holds every part, so the look can be reviewed. With --dpi the program runs at that screen
# resolution (144 is 150 %), as Wine gives it to programs started while the prefix's
# HKCU\Control Panel\Desktop\LogPixels holds it; the value is removed afterwards.
# Usage: tools/renderiza-assistente.sh [--dpi N] [OUTPUT_FOLDER]
#   (default folder: build/paginas, or build/paginas-NNNdpi with --dpi)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
dpi=96
if [[ ${1:-} == --dpi ]]; then
  dpi=${2:?informe a resolução: --dpi 144}
  [[ $dpi =~ ^[0-9]+$ ]] && ((dpi >= 48 && dpi <= 480)) || { echo "resolução inválida: $dpi" >&2; exit 2; }
  shift 2
fi
padrao=$raiz/build/paginas
((dpi == 96)) || padrao=$raiz/build/paginas-${dpi}dpi
saida=$(mkdir -p "${1:-$padrao}" && cd "${1:-$padrao}" && pwd)
cd "$raiz"
cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
cmake --build build/win64 --target RenderizaAssistente ProgCenso
prefixo=$(tools/wine-prefixo.sh build/win64)

# A program folder with a complete package beside it.
pasta=$(mktemp -d)
chave='HKCU\Control Panel\Desktop'
# The prefix serves the tests too: its resolution goes back to the default however this ends.
trap 'rm -rf "$pasta"; WINEPREFIX=$prefixo WINEDEBUG=-all wine reg delete "$chave" /v LogPixels /f >/dev/null 2>&1 || true' EXIT
cp build/win64/bin/RenderizaAssistente.exe build/win64/bin/ProgCenso.exe "$pasta/"
mkdir -p "$pasta/Arquivos/Versao_Sistema" "$pasta/Arquivos/Firebird_exe"
touch "$pasta/Arquivos/Versao_Sistema/Sistema.exe" "$pasta/Arquivos/Firebird_exe/Firebird.exe"
for modulo in NFe GNRE NFCe SAT NFSe CTe MDFe ReInf; do
  mkdir -p "$pasta/Arquivos/$modulo"
  touch "$pasta/Arquivos/$modulo/setup_${modulo}_dependencies.exe"
done
printf 'NFe: 4.0.12\r\nGnre: 2.0.1\r\nNFCe: 4.0.12\r\nSAT: 2.3\r\nNFSe: 1.9\r\nCTe: 3.0\r\nMDFe: 3.0\r\nReInf: 1.5\r\n' \
  > "$pasta/Arquivos/Versao.txt"
mv "$pasta/Arquivos/Versao.txt" "$pasta/Arquivos/Vers"$'\xc3\xa3'"o.txt"

export WINEPREFIX=$prefixo WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
resolucao="wine reg delete '$chave' /v LogPixels /f"
((dpi == 96)) || resolucao="wine reg add '$chave' /v LogPixels /t REG_DWORD /d $dpi /f"
xvfb-run -a -s "-screen 0 1024x768x24" sh -c \
  "wineserver -p; $resolucao >/dev/null 2>&1; wine '$pasta/RenderizaAssistente.exe' 'Z:${pasta//\//\\}'; r=\$?;
   wineserver -k; exit \$r"
for bmp in "$pasta"/*.bmp; do
  convert "$bmp" "$saida/$(basename "${bmp%.bmp}").png"
done
ls "$saida"
