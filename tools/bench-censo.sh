#!/usr/bin/env bash
# Runs the table-census benchmark of a native build folder: starts the tests' Firebird server
# (tools/firebird-inicia.sh), makes a database of 300 tables, 5 of them with rows, counts it and
# stops the server. As root, like the tests' server.
# Usage: tools/bench-censo.sh NATIVE_BUILD_FOLDER
set -euo pipefail
raiz=$(cd "$(dirname "$0")" && pwd)
pasta=$(cd "$1" && pwd)
cmake --build "$pasta" --target bench_censo >/dev/null
estado=$pasta/firebird-bench
"$raiz/firebird-inicia.sh" "$estado"
trap '"$raiz/firebird-para.sh" "$estado"' EXIT
bancos=$(cat "$estado/bancos")
{
  echo "set sql dialect 1;"
  echo "create database '$bancos/censo300.fdb' user 'SYSTEMUSER' default character set ISO8859_1;"
  for i in $(seq 1 300); do echo "create table tabela_$i (codigo integer, nome varchar(40));"; done
  for i in 7 70 150 222 299; do echo "insert into tabela_$i values (1, 'linha');"; done
  echo "commit;"
} | setpriv --reuid=firebird --regid=firebird --init-groups isql-fb -q >/dev/null
"$pasta/bin/bench_censo" "$bancos/censo300.fdb" "$estado/senha"
