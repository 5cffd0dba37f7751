#!/usr/bin/env bash
# Renders every page of the installation wizard under Xvfb to PNG files, beside a package that
# holds every part, so the look can be reviewed. Usage: tools/renderiza-assistente.sh [OUTPUT_FOLDER]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
saida=$(mkdir -p "${1:-$raiz/build/paginas}" && cd "${1:-$raiz/build/paginas}" && pwd)
cd "$raiz"
cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
cmake --build build/win64 --target RenderizaAssistente ProgCenso
prefixo=$(tools/wine-prefixo.sh build/win64)

# A program folder with a complete package beside it.
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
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
xvfb-run -a -s "-screen 0 1024x768x24" sh -c \
  "wineserver -p; wine '$pasta/RenderizaAssistente.exe' 'Z:${pasta//\//\\}'; r=\$?; wineserver -k; exit \$r"
for bmp in "$pasta"/*.bmp; do
  convert "$bmp" "$saida/$(basename "${bmp%.bmp}").png"
done
ls "$saida"
