#!/usr/bin/env bash
# Starts a Firebird 3 server on 127.0.0.1:3050 for the database client's tests, with fresh test
# databases and the user systemuser under a new random password, or the one in the file SENHA (the
# password a test build carries). The folder ESTADO (inside the build folder) receives what the
# tests and tools/firebird-para.sh need: "bancos" (the folder of the databases), "senha" (readable
# by its owner only) and "pid" (the server's).
# Without the Firebird packages it only says so, and the tests skip.
# Usage (as root): tools/firebird-inicia.sh ESTADO [SENHA]
set -euo pipefail
raiz=$(cd "$(dirname "$0")" && pwd)
estado=$1
servidor=/usr/sbin/firebird

if [[ ! -x $servidor ]] || ! command -v isql-fb >/dev/null; then
  echo "Firebird 3 não está instalado (pacote firebird3.0-server): os testes do banco serão pulados."
  exit 0
fi
"$raiz/firebird-para.sh" "$estado"  # what an interrupted run may have left
if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
  echo "A porta 3050 já está em uso: pare o outro servidor Firebird antes dos testes." >&2
  exit 1
fi

como_firebird() { setpriv --reuid=firebird --regid=firebird --init-groups "$@"; }

mkdir -p -m 700 "$estado"
bancos=$(mktemp -d /tmp/orvana-firebird.XXXXXX)
chown firebird:firebird "$bancos"
echo "$bancos" >"$estado/bancos"
# Products' folders of empty databases for the table census: one with two candidate files, one
# with the last candidate only (a dialect-3 database with names that need quotes), one empty.
mkdir -p "$bancos/bases/ProdutoA" "$bancos/bases/ProdutoB" "$bancos/bases/ProdutoC"
chown -R firebird:firebird "$bancos/bases"
if [[ -n ${2:-} ]]; then
  senha=$(cat "$2")
else
  senha=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)
fi
(umask 077 && printf '%s' "$senha" >"$estado/senha")

# With the server stopped the embedded engine opens the files itself: databases and user are made
# without the SYSDBA password. The script goes through standard input, so the password never
# shows in a process list. Dialect 1 and ISO8859_1, as the system's databases are, and one
# database of dialect 3, whose BIGINT columns reach a dialect-1 client as 64-bit integers.
como_firebird isql-fb -q -ch UTF8 <<SQL
set sql dialect 1;
create database '$bancos/repositorio.fdb' user 'SYSTEMUSER' default character set ISO8859_1;
create table ea (ugrepositoriodados varchar(200));
insert into ea values (null);
insert into ea values ('');
insert into ea values ('C:\Norvik\Repositório\');
create table produto (codigo smallint, nome char(10), preco numeric(9,2));
insert into produto values (1, 'Caneta', -0.05);
insert into produto values (2, 'Lápis', 12.5);
commit;
create database '$bancos/vazia.fdb' user 'SYSTEMUSER' default character set ISO8859_1;
create table ea (ugrepositoriodados varchar(200));
commit;
create database '$bancos/semtabela.fdb' user 'SYSTEMUSER' default character set ISO8859_1;
create table outra (codigo integer);
commit;
set sql dialect 1;
create database '$bancos/bases/ProdutoA/Dadosadm.fdb' user 'SYSTEMUSER' default character set ISO8859_1;
create table cliente (codigo integer);
insert into cliente values (1);
insert into cliente values (2);
create table vazia (codigo integer);
create view v_cliente as select codigo from cliente;
commit;
create database '$bancos/bases/ProdutoA/DadosNfe.fdb' user 'SYSTEMUSER' default character set ISO8859_1;
create table nota (codigo integer);
insert into nota values (1);
commit;
set sql dialect 3;
create database '$bancos/bases/ProdutoB/DadosSEFAZ.fdb' user 'SYSTEMUSER' default character set ISO8859_1;
create table evento (codigo integer);
insert into evento values (7);
create table "Minúscula" (codigo integer);
insert into "Minúscula" values (1);
create table "COM ESPACO" (codigo integer);
commit;
create database '$bancos/dialeto3.fdb' user 'SYSTEMUSER' default character set ISO8859_1;
create table saldo (valor bigint);
insert into saldo values (5000000000);
commit;
connect '$bancos/repositorio.fdb' user 'SYSDBA';
create or alter user systemuser password '$senha';
commit;
SQL

# Started directly (no function, no subshell) so that $! is the server's own PID.
setpriv --reuid=firebird --regid=firebird --init-groups "$servidor" </dev/null >/dev/null 2>&1 &
pid=$!
echo "$pid" >"$estado/pid"
for _ in $(seq 1 100); do
  if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    echo "Servidor Firebird de testes no ar (PID $pid)."
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
echo "O servidor Firebird de testes não respondeu em 127.0.0.1:3050." >&2
"$raiz/firebird-para.sh" "$estado"
exit 1
