# Sourced by the scripts: which Windows build Wine can run on this machine.
#
# The 32-bit build is the one we ship. Wine runs it in a 64-bit prefix through wine32 (architecture
# i386), a 32-bit Linux program: only on a machine whose kernel runs 32-bit programs. Some machines
# here refuse them ("Exec format error"), and there an installed wine32 even breaks the wine
# launcher, which always prefers it.

# True when this machine runs 32-bit Linux programs: a tiny i386 program that only exits is tried.
maquina_executa_32bits() {
  local sonda
  sonda=$(mktemp)
  python3 - "$sonda" <<'PY'
import struct, sys
codigo = bytes([0xB8, 1, 0, 0, 0, 0x31, 0xDB, 0xCD, 0x80])  # mov eax,1 (exit); xor ebx,ebx; int 0x80
base, cabecalho, segmento = 0x08048000, 52, 32
inicio = base + cabecalho + segmento
elf = b"\x7fELF" + bytes([1, 1, 1, 0]) + bytes(8) + struct.pack(
    "<HHIIIIIHHHHHH", 2, 3, 1, inicio, cabecalho, 0, 0, cabecalho, segmento, 1, 0, 0, 0)
tamanho = cabecalho + segmento + len(codigo)
elf += struct.pack("<IIIIIIII", 1, 0, base, base, tamanho, tamanho, 5, 0x1000) + codigo
open(sys.argv[1], "wb").write(elf)
PY
  chmod +x "$sonda"
  local codigo=0
  "$sonda" 2>/dev/null || codigo=$?
  rm -f "$sonda"
  return $codigo
}

# True when wine32 is installed and runs here.
wine_executa_32bits() {
  [[ -x /usr/lib/wine/wine ]] && /usr/lib/wine/wine --version >/dev/null 2>&1
}

# The Windows build the demonstrations and benchmarks run: the shipped 32-bit one where Wine runs
# it, else the 64-bit one, saying so. Prints the build's name (win32 or win64).
build_executavel() {
  if wine_executa_32bits; then
    echo win32
  else
    echo "Aviso: esta máquina não executa programas de 32 bits; usando a build de 64 bits." >&2
    echo win64
  fi
}

# The CMake toolchain file of a build name.
toolchain_de() {
  case $1 in
    win32) echo cmake/mingw-i686.cmake ;;
    win64) echo cmake/mingw-x86_64.cmake ;;
    *) echo "Pasta de build sem configuração conhecida: $1 (use win32 ou win64)." >&2; return 1 ;;
  esac
}

# For the scripts that run a Windows build: takes their optional first argument, a build folder,
# into `pasta` (default: build/ plus build_executavel's choice), configures the folder when it is
# new, and leaves the other arguments in `argumentos`.
escolhe_build() {
  local repositorio
  repositorio=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  if (($# > 0)) && [[ ! $1 =~ ^[0-9]+$ ]]; then
    pasta=$1
    shift
  else
    pasta=$repositorio/build/$(build_executavel)
  fi
  if [[ ! -f $pasta/CMakeCache.txt ]]; then
    cmake -S "$repositorio" -B "$pasta" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$repositorio/$(toolchain_de "$(basename "$pasta")")" >/dev/null
  fi
  pasta=$(cd "$pasta" && pwd)
  argumentos=("$@")
}

# For the demonstrations, which run themselves again under Xvfb with --dentro-do-xvfb: on the first
# run installs the packages and chooses the build (build_executavel) into ORVANA_BUILD_DEMONSTRACAO,
# which the run under Xvfb inherits.
prepara_demonstracao() {
  if [[ $1 != --dentro-do-xvfb ]]; then
    bash "$(dirname "${BASH_SOURCE[0]}")/instala-dependencias.sh"
    ORVANA_BUILD_DEMONSTRACAO=$(build_executavel)
    export ORVANA_BUILD_DEMONSTRACAO
  fi
}
