#!/usr/bin/env bash
# Builds the program and starts it in its wizard mode. With a display it opens the wizard for a
# person; without one it runs it under Xvfb, keeps a screenshot of the window and closes it,
# reporting what it saw.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

bash tools/instala-dependencias.sh
cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
cmake --build build/win64 --target Instalador_Orvana ProgCenso
prefixo=$(tools/wine-prefixo.sh build/win64)
export WINEPREFIX=$prefixo WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
programa=$raiz/build/win64/bin/Instalador_Orvana.exe

if [[ -n ${DISPLAY:-} && ${1:-} != --sem-tela ]]; then
  exec wine "$programa"
fi

if [[ ${1:-} != --dentro-do-xvfb ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --dentro-do-xvfb
fi

saida=$raiz/build/demonstracao
mkdir -p "$saida"
wineserver -p
wine "$programa" &
pid=$!
titulo="Norvik - Pacote de Instalação Orvana 3"
janela=
for _ in $(seq 1 100); do
  janela=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$titulo\"" | awk '{print $1}' | head -n 1 || true)
  [[ -n $janela ]] && break
  sleep 0.2
done
if [[ -z $janela ]]; then
  echo "O assistente não apareceu." >&2
  kill "$pid" 2>/dev/null || true
  wineserver -k
  exit 1
fi
sleep 1
import -window root "$saida/assistente.png"
echo "Janela do assistente vista: \"$titulo\" ($janela)"
echo "Captura de tela: $saida/assistente.png"
wine cmd /c "taskkill /im Instalador_Orvana.exe" >/dev/null 2>&1 || true
codigo=0
wait "$pid" || codigo=$?
echo "O programa terminou com o código $codigo."
wineserver -k || true
wineserver -w || true
