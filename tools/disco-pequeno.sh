#!/usr/bin/env bash
# A small drive for the tests that need a full disk: a 1-MB tmpfs mounted on PASTA and given to the
# Wine prefix of the tests (ORVANA_WINEPREFIX) as drive Q:. "desmonta" takes both away again.
# Usage (as root): tools/disco-pequeno.sh monta|desmonta PASTA
set -euo pipefail
acao=$1
pasta=$2
unidade=${ORVANA_WINEPREFIX:?o prefixo Wine dos testes não foi informado}/dosdevices/q:

desmonta() {
  rm -f "$unidade"
  if mountpoint -q "$pasta"; then umount "$pasta"; fi
  rm -rf -- "$pasta"
}

case $acao in
  monta)
    desmonta
    mkdir -p "$pasta"
    mount -t tmpfs -o size=1m tmpfs "$pasta"
    ln -sfn "$pasta" "$unidade"
    ;;
  desmonta) desmonta ;;
  *) echo "uso: $0 monta|desmonta PASTA" >&2; exit 2 ;;
esac
