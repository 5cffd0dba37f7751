#!/usr/bin/env bash
# Demonstration of the release road, from the build workstation to a customer's installation, in a
# Wine prefix of its own (build/demonstracao-release/wineprefix) under Xvfb:
#   1. lays out a build workstation: drive X: with the source tree of the 36 projects, the release
#      folder (package, SFX and FTP folders with our archiver, the empty databases of three
#      products, a _ConfigVersoes.ini of three rows saved by the configuration tab), C:\Compilado\
#      with an earlier compile output, the stand-ins of the compiler and of the ERP's test mode, the
#      build share \\srv-compilacao\compilado and a local FTP server (its password only in the
#      environment);
#   2. runs "Instalador_Orvana.exe -CriarIntaladores" from C:\Estacao\, checks every option in the
#      options window and follows the progress window (a picture at each step), answering its
#      messages;
#   3. copies one of the installers it made to C:\Cliente\ and runs it as a customer would: it
#      extracts itself and starts the wizard, which a UI driver takes through a first installation;
#   4. prints what was compiled, made, copied, sent (the FTP server's listing) and installed.
# Exits non-zero when any of it is missing; leaves no Wine process or server behind.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

source tools/bits.sh
prepara_demonstracao "${1:-}"
build=$raiz/build/$ORVANA_BUILD_DEMONSTRACAO
saida=$raiz/build/demonstracao-release
telas=$saida/telas
ftp=$saida/ftp
pedidos=$saida/pedidos-instalacao.txt
usuario_ftp=publicador

falha() {
  echo "Demonstração da release interrompida: $*" >&2
  exit 1
}

if [[ ${1:-} != --dentro-do-xvfb ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$(toolchain_de "$ORVANA_BUILD_DEMONSTRACAO")" >/dev/null
  cmake --build "$build" --target Instalador_Orvana ProgCenso MontaEstacao CondutorRelease CondutorUI ||
    falha "os programas não compilaram."
  mkdir -p "$saida"
  prefixo=$(tools/wine-prefixo.sh "$saida")
  # Drive X: and the build share of this prefix.
  ORVANA_WINEPREFIX=$prefixo tools/estacao-compilacao.sh monta "$saida"
  rm -rf "$telas" "$ftp" "$pedidos"
  for pasta in Estacao Cliente Norvik; do rm -rf "$prefixo/drive_c/$pasta"; done
  find "$prefixo/drive_c/users" -maxdepth 3 -iname 'Orvana.lnk' -delete
  mkdir -p "$telas/release" "$telas/instalacao" "$ftp/raiz" "$ftp/estado" "$prefixo/drive_c/Cliente" \
    "$prefixo/drive_c/Norvik"
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --dentro-do-xvfb
fi

prefixo=$saida/wineprefix
# The system, opened at the end by the desktop's shell as the signed-in user, gets the desktop's
# environment, not the wizard's: its stand-in records beside itself, in a file named after the
# program as the package spells it (Sistema.exe or Sistema.Exe).
abertura() { find "$prefixo/drive_c/Norvik" -maxdepth 1 -iname 'sistema.exe.registro.txt' -exec cat {} + 2>/dev/null; }
export WINEPREFIX=$prefixo WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The FTP account's password: made for this run, given to the server and to the release through
# the environment only (the release reads it as ORVANA_SENHA_FTP), never written or shown.
ORVANA_SENHA_FTP=$(head -c 64 /dev/urandom | base64 | tr -dc 'a-zA-Z0-9' | head -c 16)
export ORVANA_SENHA_FTP
/usr/bin/python3 tools/servidor-ftp.py --raiz "$ftp/raiz" --estado "$ftp/estado" --usuario "$usuario_ftp" \
  --limite 3600 &
trap 'touch "$ftp/estado/parar"; wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
for _ in $(seq 100); do [[ -f $ftp/estado/porta ]] && break; sleep 0.1; done
[[ -f $ftp/estado/porta ]] || falha "o servidor FTP local não subiu."
porta=$(cat "$ftp/estado/porta")
wineserver -p
wine cmd /c exit >/dev/null 2>&1 </dev/null || true

echo "Montando a estação de compilação (X:, C:\\Compilado, compartilhamento, _ConfigVersoes.ini)..."
wine "$build/bin/MontaEstacao.exe" 'C:\Estacao' 3 65536 "$porta" "$usuario_ftp" ||
  falha "a estação não foi montada."

echo "Executando Instalador_Orvana.exe -CriarIntaladores com todas as opções..."
codigo=0
wine "$build/bin/CondutorRelease.exe" 'C:\Estacao\Instalador_Orvana.exe' "$(winepath -w "$telas/release")" ||
  codigo=$?
((codigo == 0)) || falha "a release terminou com o código $codigo (telas em $telas/release)."

x=$saida/estacao-compilacao/x
release="$x/Fontes/Satelites/Norvik/Instalador Orvana"
instalador=Orvana_Servicos_2.exe
[[ -f $release/SFX/Instaladores/$instalador ]] || falha "o instalador $instalador não foi criado."
cp "$release/SFX/Instaladores/$instalador" "$prefixo/drive_c/Cliente/"

echo "Executando C:\\Cliente\\$instalador como um cliente: extrai e abre o assistente..."
export ORVANA_REGISTRO_INSTALACAO
ORVANA_REGISTRO_INSTALACAO=$(winepath -w "$pedidos")
codigo=0
wine "$build/bin/CondutorUI.exe" "C:\\Cliente\\$instalador" "$(winepath -w "$telas/instalacao")" || codigo=$?
for _ in $(seq 100); do
  grep -qi 'sistema.exe' < <(abertura) && break
  ((codigo == 0)) || break
  sleep 0.2
done
unset ORVANA_REGISTRO_INSTALACAO
wineserver -k 2>/dev/null || true
wineserver -w
for bmp in "$telas"/*/*.bmp; do
  [[ -e $bmp ]] || continue
  convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
done
((codigo == 0)) || falha "o assistente não completou a instalação (código $codigo; telas em $telas/instalacao)."

# What the road left, step by step; each must hold something.
faltas=0
mostra() {  # TITLE, then the lines (from standard input)
  local titulo=$1 linhas
  linhas=$(cat)
  echo
  if [[ -z $linhas ]]; then
    echo "$titulo: NADA"
    faltas=$((faltas + 1))
  else
    echo "$titulo ($(wc -l <<<"$linhas")):"
    sed 's/^/    /' <<<"$linhas"
  fi
}
compilador=$(find "$x" -iname 'dcc32.exe.registro.txt' | head -n 1)
mostra "Projetos compilados (pelo substituto do compilador)" < <(
  [[ -n $compilador ]] && cut -f3 "$compilador" | grep -o '"[^"]*"[[:space:]]*$' | tr -d '"' | sed 's/[[:space:]]*$//')
mostra "Cópias de clientes testadas (modo de teste do ERP)" < <(
  find "$prefixo/drive_c/Compilado/BPLEspecifica" -name 'Testebpl.txt' -printf '%h\n' | sed 's|.*/||' | sort)
mostra "Instaladores criados (SFX\\Instaladores)" < <(cd "$release/SFX/Instaladores" && ls -l --time-style=+ *.exe | awk '{print $5, $6}')
mostra "Arquivos de atualização criados (FTP)" < <(cd "$release/FTP" && ls | grep -v -i '^empacotador.exe$' |
  grep -i -e '\.exe$' -e '^DataVersao.txt$')
mostra "Instaladores copiados (C:\\Distribuicao e compartilhamento \\\\srv-compilacao\\compilado)" < <(
  cd "$prefixo/drive_c" && find Distribuicao -type f | sort
  cd "$saida/estacao-compilacao" && find compilado -type f | sort)
mostra "Enviados ao servidor FTP (listagem do servidor)" < <(
  printf 'user = "%s:%s"\n' "$usuario_ftp" "$ORVANA_SENHA_FTP" | curl -sS -K - --list-only "ftp://127.0.0.1:$porta/" |
    tr -d '\r' | sort)
mostra "Instalado em C:\\Norvik (primeira instalação pelo instalador $instalador)" < <(
  cd "$prefixo/drive_c/Norvik" 2>/dev/null && find . -maxdepth 1 -type f -printf '%f\n' | sort)
mostra "Programas de fora chamados pela instalação (substitutos)" < <(cut -f1,3 "$pedidos" 2>/dev/null |
  sed 's/\r$//' | tr '\t' ' ')
mostra "Telas" < <(cd "$telas" && find . -name '*.png' | sort)
echo
((faltas == 0)) || falha "$faltas parte(s) da release sem resultado."
grep -qi 'sistema.exe' < <(abertura) || falha "o sistema instalado não foi aberto ao final."
echo "Release de demonstração concluída: compilada, empacotada, enviada e instalada. Saída em $saida"
