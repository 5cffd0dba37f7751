#!/usr/bin/env bash
# Sets up the machine, builds every configuration and runs every test:
#   native (Linux g++, AddressSanitizer + UndefinedBehaviorSanitizer) for the code that does not
#   touch Windows, 64-bit Windows under Wine in Xvfb for the rest; the 32-bit build we ship is
#   compiled too, with its tests (compiled only: this machine's Wine runs 64-bit programs alone),
#   and its shipped programs are read back by the binaries test, which needs no Wine.
#   Exits non-zero when a build or a test fails.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

bash tools/instala-dependencias.sh

cmake -S . -B build/nativo -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build/nativo
cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
cmake --build build/win64
cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DBUILD_TESTING=ON
cmake --build build/win32

relatorio=$(mktemp)
trap 'rm -f "$relatorio"' EXIT
falhou=0
ctest --test-dir build/nativo --output-on-failure 2>&1 | tee -a "$relatorio" || falhou=1
tools/wine-ctest.sh build/win64 2>&1 | tee -a "$relatorio" || falhou=1
# The 32-bit programs cannot run here, but they can be read: imports, resources, symbols.
ctest --test-dir build/win32 -L binarios --output-on-failure 2>&1 | tee -a "$relatorio" || falhou=1

# One closing line for both runs.
read -r total falhas < <(awk '/tests passed, .* tests failed out of/ {f += $4; t += $NF} END {print t+0, f+0}' "$relatorio")
echo
echo "Total (nativo + Windows): $((total - falhas)) passed, $falhas failed"
if ((falhas > 0 || total == 0)); then falhou=1; fi
exit $falhou
