#!/usr/bin/env bash
# The self-extracting program is also a plain zip for the usual tools: packs a small tree with
# accented names with Empacotador.exe under Wine, then lists, tests and reads it back with
# Info-ZIP's unzip and Python's zipfile, natively.
# Usage: zip-nativo.sh WINE_RUNNER EMPACOTADOR_EXE
set -euo pipefail
executa=$1
empacotador=$2
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
mkdir -p "$pasta/Arquivos/Ação/Vazia" "$pasta/Arquivos/Sub"
printf 'versão 1\r\n' > "$pasta/Arquivos/Versão.txt"
head -c 300000 /dev/urandom > "$pasta/Arquivos/Sub/aleatorio.bin"
seq 1 20000 > "$pasta/Arquivos/Ação/números.txt"
printf 'Silent=1\r\nPath=.\\Destino\r\n' > "$pasta/Config.txt"
cd "$pasta"
"$executa" "$empacotador" a -ep1 -sfx -r -zConfig.txt Pacote "Z:$pasta/Arquivos"
lista=$(/usr/bin/unzip -l Pacote.exe)
grep -F 'Arquivos/Ação/números.txt' <<<"$lista" >/dev/null
/usr/bin/unzip -tq Pacote.exe
/usr/bin/unzip -q Pacote.exe -d extraido
diff -r Arquivos extraido/Arquivos
/usr/bin/python3 - <<'PY'
import zipfile
with zipfile.ZipFile("Pacote.exe") as z:
    assert z.testzip() is None
    nomes = set(z.namelist())
    assert {"Arquivos/", "Arquivos/Ação/Vazia/", "Arquivos/Versão.txt", "Arquivos/Sub/aleatorio.bin"} <= nomes, nomes
    assert z.read("Arquivos/Versão.txt") == open("Arquivos/Versão.txt", "rb").read()
    assert z.comment.startswith(b"Silent=1\r\n"), z.comment
    assert z.getinfo("Arquivos/Versão.txt").compress_type == zipfile.ZIP_DEFLATED
print("zip lido por unzip e zipfile")
PY
