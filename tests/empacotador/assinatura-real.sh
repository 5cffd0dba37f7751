#!/usr/bin/env bash
# A real Authenticode signature on an installer made by our archiver: a throw-away certificate made
# by openssl in a temporary folder, the installer (with its icon, picture and script) signed by
# osslsigncode. Signed, it still extracts under Wine, whole; a byte changed anywhere before the
# certificate table, inside the table, or bytes added after it, and it refuses to run and writes
# nothing. Wine's WinVerifyTrust checks the file's digest and the signature itself (it answers
# TRUST_E_BAD_DIGEST for a changed byte) but trusts any root, so the self-signed certificate passes
# as a trusted one here.
# Usage: assinatura-real.sh WINE_RUNNER EMPACOTADOR_EXE
set -euo pipefail
executa=$1
empacotador=$2
# The installers run from the temporary folder, in the build's prefix.
export ORVANA_WINEPREFIX=${ORVANA_WINEPREFIX:-$(cd "$(dirname "$empacotador")/.." && pwd)/wineprefix}
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
cd "$pasta"
openssl req -x509 -newkey rsa:2048 -nodes -keyout chave.pem -out certificado.pem -days 2 \
  -subj "/CN=Orvana Teste Descartavel" 2>/dev/null
mkdir -p Arquivos/Sub
printf 'versão 1\r\n' > Arquivos/Versão.txt
head -c 200000 /dev/urandom > Arquivos/Sub/aleatorio.bin
seq 1 5000 > Arquivos/Sub/numeros.txt
printf 'Silent=1\r\nPath=.\\Destino\r\nOverwrite=1\r\n' > Config.txt
/usr/bin/python3 - <<'PY'
import struct
# A 2x2 24-bit bitmap and a one-image icon holding it.
linhas = b"".join(b"\x00\x80\xff" * 2 + b"\x00\x00" for _ in range(2))
info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(linhas), 0, 0, 0, 0)
open("norvik.bmp", "wb").write(b"BM" + struct.pack("<IHHI", 14 + len(info) + len(linhas), 0, 0, 54) + info + linhas)
imagem = struct.pack("<IiiHHIIiiII", 40, 2, 4, 1, 24, 0, 0, 0, 0, 0, 0) + linhas + b"\x00" * 8
open("Icone.ico", "wb").write(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 2, 2, 0, 0, 1, 24, len(imagem), 22) + imagem)
PY
"$executa" "$empacotador" a -ep1 -sfx -r -s -zConfig.txt -iimgnorvik.bmp -iiconIcone.ico Pacote "Z:$pasta/Arquivos"
osslsigncode sign -certs certificado.pem -key chave.pem -n "Instalador de teste" -in Pacote.exe -out Assinado.exe \
  >/dev/null
osslsigncode verify -CAfile certificado.pem -in Assinado.exe >/dev/null

# Signed: extracts, byte for byte.
"$executa" Assinado.exe 2>erro.txt || { echo "o instalador assinado não extraiu: $(cat erro.txt)"; exit 1; }
diff -r Arquivos Destino/Arquivos

# Changed: refused by its signature, nothing written. The byte in the DOS stub is one the zip reader
# never reads: only the signature can tell.
tamanho=$(stat -c %s Assinado.exe)
recusa() {
  local nome=$1 esperado=$2
  rm -rf Destino
  set +e
  "$executa" "$nome" 2>erro.txt
  local codigo=$?
  set -e
  [[ $codigo == 2 ]] || { echo "$nome: código $codigo, esperado 2"; cat erro.txt; exit 1; }
  grep -F "$esperado" erro.txt >/dev/null || { echo "$nome: mensagem inesperada"; cat erro.txt; exit 1; }
  grep -F "Nada foi instalado" erro.txt >/dev/null
  [[ ! -e Destino ]] || { echo "$nome: algo foi extraído"; exit 1; }
}
muda() {  # muda ORIGEM DESTINO POSIÇÃO
  /usr/bin/python3 -c 'import sys; b = bytearray(open(sys.argv[1], "rb").read()); b[int(sys.argv[3])] ^= 0x20; open(sys.argv[2], "wb").write(b)' "$@"
}
muda Assinado.exe NoCabecalho.exe 80
recusa NoCabecalho.exe "assinatura digital recusada"
muda Assinado.exe NoMeio.exe $((tamanho / 2))
recusa NoMeio.exe "assinatura digital recusada"
muda Assinado.exe NaTabela.exe $((tamanho - 200))
recusa NaTabela.exe "assinatura digital recusada"
cp Assinado.exe Acrescido.exe
printf 'acrescentado depois da assinatura' >> Acrescido.exe
recusa Acrescido.exe "tabela de certificados da assinatura fora do lugar"
echo "instalador assinado extraído; alterado, recusado"
