#!/usr/bin/env bash
# The comparison of the demonstration's package (tools/pacote-demonstracao.sh) with its manifest,
# beside sha256sum of the same files on this machine, and a first installation of that package by
# the engine with and without the comparison (bench_manifesto.exe). MB_A_MAIS adds that many
# megabytes of system files (1 to 20 MB each) to the package first, for a package the size of a
# release. Every figure is the median of the repetitions, with the files in the page cache.
# Usage: bench/manifesto/bench-manifesto.sh BUILD_FOLDER [REPETITIONS] [MB_A_MAIS]
set -euo pipefail
build=$(cd "$1" && pwd)
repeticoes=${2:-5}
a_mais=${3:-0}
raiz=$(cd "$(dirname "$0")/../.." && pwd)
trabalho=$(mktemp -d /tmp/bench_manifesto.XXXXXX)
trap 'rm -rf "$trabalho"' EXIT

"$raiz/tools/pacote-demonstracao.sh" "$build" "$trabalho/instalador" >/dev/null
if ((a_mais > 0)); then
  /usr/bin/python3 - "$trabalho/instalador/Arquivos/Versao_Sistema" "$a_mais" <<'PY'
import os, sys
pasta, restante = sys.argv[1], int(sys.argv[2]) << 20
i = 0
while restante > 0:
    tamanho = min(restante, (1 + i * 7 % 20) << 20)
    with open(os.path.join(pasta, f"Grande{i:02d}.bpl"), "wb") as f:
        f.write(os.urandom(tamanho))
    restante -= tamanho
    i += 1
PY
fi
cmake --build "$build" --target bench_manifesto >/dev/null
export WINEPREFIX=${WINEPREFIX:-$("$raiz/tools/wine-prefixo.sh" "$build")}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A sample for the hashing alone, CNG's beside sha256sum's, both from the page cache.
head -c $((64 << 20)) /dev/urandom >"$trabalho/amostra.bin"
wine "$build/bin/bench_manifesto.exe" "$(winepath -w "$trabalho/instalador")" "$repeticoes" \
  "$(winepath -w "$trabalho/amostra.bin")" | tr -d '\r'
tempos=()
for _ in $(seq "$repeticoes"); do
  inicio=$(date +%s.%N)
  sha256sum "$trabalho/amostra.bin" >/dev/null
  tempos+=("$(echo "$(date +%s.%N) - $inicio" | bc)")
done
printf '%s\n' "${tempos[@]}" | sort -n | awk '{v[NR] = $1} END {printf "sha256sum da amostra: %.0f MB/s\n", 64 / v[int((NR + 1) / 2)]}'

# The files the manifest lists (the path follows the hash and the size), as this system names them.
cd "$trabalho/instalador"
mapfile -t arquivos < <(tail -c +4 Arquivos/Manifesto.txt | tr -d '\r' | cut -d' ' -f3- | tr '\\' '/')
echo "Pacote: ${#arquivos[@]} arquivos, $(cat "${arquivos[@]}" | wc -c | awk '{printf "%.1f", $1 / 1048576}') MB"
tempos=()
for _ in $(seq "$repeticoes"); do
  inicio=$(date +%s.%N)
  sha256sum -- "${arquivos[@]}" >/dev/null
  tempos+=("$(echo "$(date +%s.%N) - $inicio" | bc)")
done
printf '%s\n' "${tempos[@]}" | sort -n | awk '{v[NR] = $1} END {printf "sha256sum dos mesmos arquivos: %.3f s\n", v[int((NR + 1) / 2)]}'
