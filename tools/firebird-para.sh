#!/usr/bin/env bash
# Stops the test server started by tools/firebird-inicia.sh (by its PID), removes the user
# systemuser it created and deletes the test databases and the folder ESTADO.
# Usage (as root): tools/firebird-para.sh ESTADO
set -euo pipefail
estado=$1
[[ -d $estado ]] || exit 0

if [[ -f $estado/pid ]]; then
  pid=$(cat "$estado/pid")
  # Only the server this script started: a PID may have been reused since.
  if [[ $(ps -o comm= -p "$pid" 2>/dev/null) == firebird ]]; then
    kill "$pid"
    for _ in $(seq 1 50); do
      situacao=$(ps -o stat= -p "$pid" 2>/dev/null || true)
      [[ -z $situacao || $situacao == Z* ]] && break
      sleep 0.1
    done
    [[ -z $situacao || $situacao == Z* ]] || kill -KILL "$pid"
  fi
fi

if [[ -f $estado/bancos ]]; then
  bancos=$(cat "$estado/bancos")
  if [[ -f $bancos/repositorio.fdb ]]; then
    setpriv --reuid=firebird --regid=firebird --init-groups isql-fb -q <<SQL ||
connect '$bancos/repositorio.fdb' user 'SYSDBA';
drop user systemuser;
commit;
SQL
      echo "Aviso: o usuário systemuser de testes não pôde ser removido." >&2
  fi
  [[ $bancos == /tmp/orvana-firebird.* ]] && rm -rf -- "$bancos"
fi
rm -rf -- "$estado"
