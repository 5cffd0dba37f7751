#!/usr/bin/env bash
# The build workstation's fixed places for the compilation tests: a folder of the build given to the
# tests' Wine prefix as drive X: (the source tree X:\Fontes\... and the release folder), and another
# as the build server's share "compilado" (\\srv-compilacao\compilado). "desmonta" takes both away.
# Usage: tools/estacao-compilacao.sh monta|desmonta BUILD_FOLDER
set -euo pipefail
acao=$1
build=$(cd "$2" && pwd)
prefixo=${ORVANA_WINEPREFIX:-$build/wineprefix}
raiz=$build/estacao-compilacao

desmonta() {
  rm -f "$prefixo/dosdevices/x:"
  rm -rf "$prefixo/dosdevices/unc/srv-compilacao"
  rm -rf -- "$raiz"
}

case $acao in
  monta)
    desmonta
    mkdir -p "$raiz/x" "$raiz/compilado" "$prefixo/dosdevices/unc/srv-compilacao"
    # Lower-case names; the links take effect at once, also for a running wineserver.
    ln -sfn "$raiz/x" "$prefixo/dosdevices/x:"
    ln -sfn "$raiz/compilado" "$prefixo/dosdevices/unc/srv-compilacao/compilado"
    ;;
  desmonta) desmonta ;;
  *) echo "uso: $0 monta|desmonta PASTA_DO_BUILD" >&2; exit 2 ;;
esac
