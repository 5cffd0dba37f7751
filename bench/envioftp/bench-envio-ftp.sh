#!/usr/bin/env bash
# Uploads a realistic update set (20 self-extracting archives of 1 to 30 MB, about 320 MB, and
# DataVersao.txt) to a local FTP server (tools/servidor-ftp.py) with our upload under Wine, and the
# same files to the same server with curl -T (one connection, as ours) in the same run, a few
# rounds each; checks every copy byte for byte and prints the medians and the best times, and their
# ratios (on a shared machine the best time is the steadier figure).
# Runs inside tools/wine-xvfb.sh (a warmed wineserver); tools/bench-envio-ftp.sh sets that up.
# Usage: bench-envio-ftp.sh BUILD_FOLDER [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
rodadas=${2:-3}
ferramentas=$(cd "$(dirname "$0")/../../tools" && pwd)
trabalho=$(mktemp -d /tmp/bench_envio_ftp.XXXXXX)
estado=$trabalho/estado
raiz=$trabalho/raiz
mkdir -p "$trabalho/Release/FTP" "$estado" "$raiz/nosso" "$raiz/curl"
trap 'touch "$estado/parar"; sleep 0.5; rm -rf "$trabalho"' EXIT
export ORVANA_WINEPREFIX=$WINEPREFIX

# Archives are compressed data: random bytes are what they look like to a transfer.
/usr/bin/python3 - "$trabalho/Release/FTP" <<'PY'
import os, sys
pasta = sys.argv[1]
for i in range(20):
    tamanho = (1 + round(i * 29 / 19)) << 20
    with open(os.path.join(pasta, f"Pacote{i:02d}.exe"), "wb") as f:
        f.write(os.urandom(tamanho))
with open(os.path.join(pasta, "DataVersao.txt"), "wb") as f:
    f.write(b"16/12/2026\r\n")
PY
echo "Arquivos: 21, $(du -sm "$trabalho/Release/FTP" | cut -f1) MB"

senha=$(head -c 64 /dev/urandom | base64 | tr -dc 'a-z0-9' | head -c 12)
/usr/bin/python3 "$ferramentas/servidor-ftp.py" --raiz "$raiz" --estado "$estado" --usuario bench \
  --senha "$senha" --limite 3600 &
for _ in $(seq 100); do [[ -f $estado/porta ]] && break; sleep 0.1; done
porta=$(cat "$estado/porta")
export ORVANA_SENHA_FTP=$senha

cd "$trabalho/Release/FTP"
lista=$(ls Pacote*.exe | sed "s|^|$PWD/|" | paste -sd, -)
release="Z:${trabalho//\//\\}\\Release\\"
tempo() { local inicio=$(date +%s.%N); "$@" >/dev/null; echo "$(date +%s.%N) - $inicio" | bc; }
curl_envia() {
  # The account goes in through standard input, not the command line.
  printf 'user = "bench:%s"\n' "$senha" |
    curl -sS -K - --ftp-pasv -T "{$lista}" "ftp://127.0.0.1:$porta/curl/" &&
    printf 'user = "bench:%s"\n' "$senha" |
    curl -sS -K - --ftp-pasv -T "$PWD/DataVersao.txt" "ftp://127.0.0.1:$porta/curl/"
}
confere() {
  for f in Pacote*.exe DataVersao.txt; do cmp -s "$f" "$raiz/$1/$f" || { echo "diferente: $1/$f" >&2; exit 1; }; done
}

nossos=() curls=()
for r in $(seq "$rodadas"); do
  rm -f "$raiz"/nosso/* "$raiz"/curl/*
  sync
  nossos+=("$("$ferramentas/wine-executa.sh" "$build/bin/bench_envio_ftp.exe" "$release" "$porta" bench /nosso | tr -d '\r')")
  confere nosso
  sync
  curls+=("$(tempo curl_envia)")
  confere curl
  printf 'Rodada %d: nosso %6.2f s | curl -T %6.2f s\n' "$r" "${nossos[-1]}" "${curls[-1]}"
done
mediana() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
menor() { printf '%s\n' "$@" | sort -g | head -1; }
m_nosso=$(mediana "${nossos[@]}")
m_curl=$(mediana "${curls[@]}")
b_nosso=$(menor "${nossos[@]}")
b_curl=$(menor "${curls[@]}")
printf 'Medianas: nosso %.2f s | curl -T %.2f s | razao %.2f (meta <= 1.2)\n' "$m_nosso" "$m_curl" \
  "$(echo "$m_nosso / $m_curl" | bc -l)"
printf 'Melhores: nosso %.2f s | curl -T %.2f s | razao %.2f\n' "$b_nosso" "$b_curl" "$(echo "$b_nosso / $b_curl" | bc -l)"
