#!/usr/bin/env bash
# Sets up the machine, builds every configuration and runs every test:
#   native (Linux g++, AddressSanitizer + UndefinedBehaviorSanitizer) for the code that does not
#   touch Windows; the 32-bit Windows build we ship under Wine in Xvfb, in a 64-bit prefix as 64-bit
#   Windows runs it (WoW64), where this machine runs 32-bit programs; the 64-bit Windows build under
#   Wine too, since it catches pointer-size faults the other hides. The tests that only read the
#   built programs (label "binarios": imports, manifests, resources) run for both builds everywhere.
#   Exits non-zero when a build or a test fails, or when a run left a file in the work tree.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

bash tools/instala-dependencias.sh
source tools/bits.sh
# Tests and benchmarks write only in temporary and build folders: the work tree is compared at the end.
arvore() { git status --porcelain --untracked-files=all 2>/dev/null || true; }
arvore_antes=$(arvore)

# Three configurations on two cores: ccache keeps what an earlier run of any checkout compiled (paths
# taken relative to the checkout, the build folder not hashed, so another clone hits it too).
export CCACHE_BASEDIR=$raiz CCACHE_NOHASHDIR=true
cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/nativo -G Ninja -DCMAKE_BUILD_TYPE=Debug "${cache[@]}"
cmake --build build/nativo
cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake "${cache[@]}"
cmake --build build/win64
# Where Wine cannot run the 32-bit programs, its test programs are compiled but not listed (listing
# runs them): only the tests that read the built programs run there.
lista32=OFF
if wine_executa_32bits; then lista32=ON; fi
cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DBUILD_TESTING=ON "${cache[@]}" \
  -DORVANA_LISTA_TESTES_GOOGLE=$lista32
cmake --build build/win32

relatorio=$(mktemp)
trap 'rm -f "$relatorio"' EXIT
falhou=0
titulo() { printf '\n===== %s =====\n' "$1"; }

titulo "Nativo"
ctest --test-dir build/nativo --output-on-failure 2>&1 | tee -a "$relatorio" || falhou=1
if wine_executa_32bits; then
  titulo "Windows 32 bits (a build entregue), prefixo de 64 bits"
  tools/wine-ctest.sh build/win32 2>&1 | tee -a "$relatorio" || falhou=1
else
  titulo "Windows 32 bits: só os programas lidos (esta máquina não executa programas de 32 bits)"
  ctest --test-dir build/win32 --output-on-failure -L binarios 2>&1 | tee -a "$relatorio" || falhou=1
fi
titulo "Windows 64 bits"
tools/wine-ctest.sh build/win64 2>&1 | tee -a "$relatorio" || falhou=1

if [[ $(arvore) != "$arvore_antes" ]]; then
  titulo "A execução mudou a árvore de trabalho"
  diff <(echo "$arvore_antes") <(arvore) || true
  falhou=1
fi

# One closing line for every run.
read -r total falhas < <(awk '/tests passed, .* tests failed out of/ {f += $4; t += $NF} END {print t+0, f+0}' "$relatorio")
echo
echo "Total (nativo + Windows): $((total - falhas)) passed, $falhas failed"
if ((falhas > 0 || total == 0)); then falhou=1; fi
exit $falhou
