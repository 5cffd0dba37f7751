#!/usr/bin/env bash
# Builds the folder a self-extracting installer would unpack, for a demonstration: Instalador_Orvana.exe
# and ProgCenso.exe beside a package "Arquivos" that holds every part (the system with Sistema.exe,
# the libraries with midas.dll, the components, three empty databases, the database server's tree,
# the eight fiscal modules with their templates and dependency installers, a side product and
# Versão.txt). The programs in it are the stand-ins the tests build: each one records what it was
# asked in the file named by ORVANA_REGISTRO_INSTALACAO (a Windows path), else beside itself.
# Usage: tools/pacote-demonstracao.sh BUILD_FOLDER DESTINATION
# (Wine runs in WINEPREFIX when set, else in the build folder's prefix.)
set -euo pipefail
if (($# != 2)); then
  echo "uso: $0 PASTA_DE_BUILD DESTINO" >&2
  exit 2
fi
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=$1
destino=$2
cmake --build "$build" --target MontaInstalador >/dev/null
export WINEPREFIX=${WINEPREFIX:-$("$raiz/tools/wine-prefixo.sh" "$build")}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$destino"
destino=$(cd "$destino" && pwd)
# A fresh package: nothing left from an earlier one.
rm -rf "$destino/Arquivos"
wine "$build/bin/MontaInstalador.exe" "$(winepath -w "$destino")"
