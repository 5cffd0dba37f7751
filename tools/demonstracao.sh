#!/usr/bin/env bash
# Demonstration of the installation wizard. Builds the Windows programs (the shipped 32-bit build
# where Wine runs it here), makes a demo installer folder (the wizard beside a package that holds
# every part, with small stand-ins for the outside programs: they record what they are asked) and
# opens the wizard on it, in a Wine prefix of its own, build/demonstracao/wineprefix, whose
# C:\Norvik\ is the installation folder.
#   With a display: the wizard is there for a person to use.
#   Without one (or with --sem-tela): under Xvfb a UI driver makes a complete first installation
#   through the wizard's own windows, as a person would, keeping a picture of every page; then the
#   script shows where the installed system, its ArqCam.ini and the pictures are.
# Exits 0 on success; leaves no Wine process behind.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

source tools/bits.sh
prepara_demonstracao "${1:-}"
build=$raiz/build/$ORVANA_BUILD_DEMONSTRACAO
saida=$raiz/build/demonstracao
instalador=$saida/instalador
telas=$saida/telas
pedidos=$saida/pedidos.txt

falha() {
  echo "Demonstração interrompida: $*" >&2
  exit 1
}

if [[ ${1:-} != --dentro-do-xvfb ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$(toolchain_de "$ORVANA_BUILD_DEMONSTRACAO")" >/dev/null
  cmake --build "$build" --target Instalador_Orvana ProgCenso CondutorUI MontaInstalador ||
    falha "os programas não compilaram."
  mkdir -p "$saida"
  prefixo=$(tools/wine-prefixo.sh "$saida")
  export WINEPREFIX=$prefixo WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

  # A clean start: no installation, shortcut, record or picture of an earlier run.
  rm -rf "$instalador" "$telas" "$pedidos" "$prefixo/drive_c/Norvik"
  find "$prefixo/drive_c/users" -maxdepth 3 -iname 'Orvana.lnk' -delete
  # The wizard installs only into a folder that exists; C:\Norvik\ is the one it proposes.
  mkdir -p "$prefixo/drive_c/Norvik" "$telas"
  bash tools/pacote-demonstracao.sh "$build" "$instalador" || falha "o pacote de demonstração não foi montado."
  wineserver -k 2>/dev/null || true
  wineserver -w

  if [[ -n ${DISPLAY:-} && ${1:-} != --sem-tela ]]; then
    echo "Assistente aberto em $instalador (instala em C:\\Norvik\\ = $prefixo/drive_c/Norvik)."
    export ORVANA_REGISTRO_INSTALACAO
    ORVANA_REGISTRO_INSTALACAO=$(winepath -w "$pedidos")
    codigo=0
    (cd "$instalador" && wine ./Instalador_Orvana.exe) || codigo=$?
    wineserver -k 2>/dev/null || true
    wineserver -w
    echo "O assistente terminou com o código $codigo."
    exit "$codigo"
  fi
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --dentro-do-xvfb
fi

# Under Xvfb: one persistent, warmed wineserver for the display, stopped however this ends.
prefixo=$saida/wineprefix
# The system, opened at the end by the desktop's shell as the signed-in user, gets the desktop's
# environment, not the wizard's: its stand-in records beside itself, in a file named after the
# program as the package spells it (Sistema.exe or Sistema.Exe).
abertura() { find "$prefixo/drive_c/Norvik" -maxdepth 1 -iname 'sistema.exe.registro.txt' -exec cat {} + 2>/dev/null; }
export WINEPREFIX=$prefixo WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
wineserver -p
wine cmd /c exit >/dev/null 2>&1 </dev/null || true
export ORVANA_REGISTRO_INSTALACAO
ORVANA_REGISTRO_INSTALACAO=$(winepath -w "$pedidos")

echo "Conduzindo uma primeira instalação pelas janelas do assistente..."
codigo=0
wine "$build/bin/CondutorUI.exe" "$(winepath -w "$instalador/Instalador_Orvana.exe")" "$(winepath -w "$telas")" ||
  codigo=$?
# The wizard ends as it opens the system: give the system's stand-in a moment to record that.
for _ in $(seq 1 100); do
  grep -qi 'sistema.exe' < <(abertura) && break
  ((codigo == 0)) || break
  sleep 0.2
done
wineserver -k 2>/dev/null || true
wineserver -w

for bmp in "$telas"/*.bmp; do
  [[ -e $bmp ]] || continue
  convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
done
((codigo == 0)) || falha "o assistente não completou a instalação (código $codigo); telas até a falha em $telas"

sistema=$prefixo/drive_c/Norvik
arqcam=$(find "$sistema" -maxdepth 1 -iname 'arqcam.ini' | head -n 1)
[[ -n $arqcam && -f $sistema/Sistema.exe ]] || falha "a instalação terminou sem Sistema.exe e ArqCam.ini em $sistema"
grep -qi 'sistema.exe' < <(abertura) || falha "o sistema instalado não foi aberto ao final."

echo
echo "Instalação de demonstração concluída."
echo "  Sistema instalado (C:\\Norvik\\): $sistema"
echo "  ArqCam.ini: $arqcam"
sed 's/\r$//; s/^/      /' "$arqcam"
echo "  Telas, uma por página: $telas"
for png in "$telas"/*.png; do echo "      $(basename "$png")"; done
echo "  O que os substitutos dos programas de fora registraram (programa, pasta, pedido): $pedidos"
sed 's/\r$//; s/^/      /' "$pedidos"
echo "  A abertura do sistema ao final, registrada ao lado dele:"
abertura | sed 's/\r$//; s/^/      /'
