#!/usr/bin/env bash
# CTest's runner for the Windows test programs: tools/wine-executa.sh, and once more when the program
# failed without writing a single byte. About once in a few thousand starts, Wine 8 here ends a
# program with code 1 before the program runs, silently (measured: 1 in 1,500 starts of the same
# test, and a CI run lost a test to it). A test program always writes something (the test
# framework prints its header before any test runs), so a silent failure is never a test's verdict,
# and a program that fails silently every time still fails.
# Standard output and error come out merged, as CTest shows them anyway, and as they are written.
# The output goes through a file, not a pipe: a Wine program can start the desktop process, which
# keeps the program's output open for a second after the program ends, and a pipe would make every
# test wait for it.
# Usage: tools/wine-teste.sh PROGRAM [arguments...]
set -uo pipefail
executa=$(dirname "$0")/wine-executa.sh
saida=$(mktemp)
trap 'rm -f "$saida"' EXIT
for tentativa in 1 2; do
  "$executa" "$@" >"$saida" 2>&1 &
  programa=$!
  tail -n +1 -s 0.05 -f --pid="$programa" "$saida"
  wait "$programa"
  codigo=$?
  if ((codigo == 0)) || [[ -s $saida ]]; then break; fi
  echo "wine-teste.sh: $1 terminou com código $codigo sem escrever nada (tentativa $tentativa)" >&2
done
exit "$codigo"
