#!/usr/bin/env bash
# Packs and unpacks a package-sized tree (the engine benchmark's shape: 64 system files and
# databases of 1 to 40 MB and 8 modules of 375 small files; 3,064 files, about 721 MB) with our
# archiver and extractor under Wine, and the same tree natively with zip -r, 7z a -tzip and unzip,
# in the same run. The contents compress about as programs do: half random bytes, half text.
# Runs inside tools/wine-xvfb.sh (a warmed wineserver); tools/bench-empacotador.sh sets that up.
# Packing is timed ROUNDS times (3 by default), zip and ours in turn, and the medians compared; the
# load average before and after says how much the machine's other work weighs on the figures.
# Usage: bench-empacotador.sh BUILD_FOLDER [WORK_FOLDER [ROUNDS]]
set -euo pipefail
build=$(cd "$1" && pwd)
trabalho=${2:-$(mktemp -d /tmp/bench_empacotador.XXXXXX)}
rodadas=${3:-3}
mkdir -p "$trabalho"
trap 'rm -rf "$trabalho"' EXIT
executa=$(cd "$(dirname "$0")/../../tools" && pwd)/wine-executa.sh
export ORVANA_WINEPREFIX=$WINEPREFIX

/usr/bin/python3 - "$trabalho/Arquivos" <<'PY'
import os, random, sys
raiz = sys.argv[1]
rnd = random.Random(42)
palavras = b"cliente produto nota fiscal imposto valor total estoque pedido venda compra".split()
def grava(caminho, tamanho):
    os.makedirs(os.path.dirname(caminho), exist_ok=True)
    with open(caminho, "wb") as f:
        escritos = 0
        while escritos < tamanho:
            texto = b" ".join(rnd.choice(palavras) for _ in range(3000))[:32768]
            bloco = (os.urandom(32768) + texto)[: tamanho - escritos]
            f.write(bloco)
            escritos += len(bloco)
MB = 1 << 20
n = 0
for pasta, quantos in (("Versao_Sistema", 44), ("Versao_DLL", 8), ("Versao_Componentes", 8)):
    for i in range(quantos):
        grava(f"{raiz}/{pasta}/Arquivo{i}.bpl", (1 + (n * 7) % 20) * MB); n += 1
grava(f"{raiz}/Versao_Sistema/Sistema.exe", 18 * MB); n += 1
for nome, tamanho in (("dadosadm.fdb", 40), ("CEP.FDB", 30), ("DADOSNPV.FDB", 3)):
    grava(f"{raiz}/BaseVazia/{nome}", tamanho * MB); n += 1
for modulo in ("NFe", "GNRE", "NFCe", "SAT", "NFSe", "CTe", "MDFe", "ReInf"):
    for a in range(15):
        grava(f"{raiz}/{modulo}/Programa{a}.bpl", 64 << 10); n += 1
    for s in range(10):
        for a in range(36):
            grava(f"{raiz}/{modulo}/Modelos{s}/Relatorio{a}.rtm", 512 + (a * 331) % (16 << 10)); n += 1
print(f"Arvore: {n} arquivos")
PY
echo "Tamanho: $(du -sm "$trabalho/Arquivos" | cut -f1) MB"
printf 'Path=.\\Extraido\r\nSilent=1\r\nOverwrite=1\r\n' > "$trabalho/Config.txt"
mkdir -p "$trabalho/nosso" "$trabalho/unzip"
sync

tempo() { local inicio=$(date +%s.%N); "$@" >/dev/null; echo "$(date +%s.%N) - $inicio" | bc; }
mediana() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
cd "$trabalho"
carga() { cut -d' ' -f1-3 /proc/loadavg; }
echo "Carga antes: $(carga)"
tempos_zip=() tempos_nosso=()
for _ in $(seq "$rodadas"); do
  rm -f ref.zip nosso/Pacote.exe
  tempos_zip+=("$(tempo zip -q -r -6 ref.zip Arquivos)")
  tempos_nosso+=("$(tempo "$executa" "$build/bin/Empacotador.exe" a -ep1 -sfx -r -ibck -zConfig.txt nosso/Pacote "Z:$trabalho/Arquivos")")
done
t_zip=$(mediana "${tempos_zip[@]}")
t_nosso=$(mediana "${tempos_nosso[@]}")
echo "Rodadas (s): zip ${tempos_zip[*]} | Empacotador ${tempos_nosso[*]}"
echo "Carga depois: $(carga)"
t_7z=$(tempo 7z a -tzip -bd ref7.zip Arquivos)
sync
t_unzip=$(tempo unzip -q ref.zip -d unzip)
t_extrai=$(tempo "$executa" "$trabalho/nosso/Pacote.exe")
diff -rq Arquivos nosso/Extraido/Arquivos
diff -rq Arquivos unzip/Arquivos

tamanho() { stat -c %s "$1"; }
s_zip=$(tamanho ref.zip); s_7z=$(tamanho ref7.zip); s_nosso=$(tamanho nosso/Pacote.exe)
printf 'Empacotar (mediana de %d): ' "$rodadas"
printf 'zip -r %6.2f s %5d MB | 7z a -tzip %6.2f s %5d MB | Empacotador %6.2f s %5d MB\n' \
  "$t_zip" $((s_zip >> 20)) "$t_7z" $((s_7z >> 20)) "$t_nosso" $((s_nosso >> 20))
printf 'Desempacotar: unzip  %6.2f s | Extrator (Silent=1) %6.2f s\n' "$t_unzip" "$t_extrai"
printf 'Razoes (meta): tempo/zip %.2f (<= 1.1), tamanho/zip %.3f (<= 1.0), extracao/unzip %.2f (<= 1.2)\n' \
  "$(echo "$t_nosso / $t_zip" | bc -l)" "$(echo "$s_nosso / $s_zip" | bc -l)" "$(echo "$t_extrai / $t_unzip" | bc -l)"
