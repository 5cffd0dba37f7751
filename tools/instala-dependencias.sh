#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Idempotent and non-interactive.
# 32-bit Wine (wine32, architecture i386) runs the 32-bit build we ship in a 64-bit prefix, as 64-bit
# Windows runs it (WoW64); it is installed where the machine runs 32-bit programs (tools/bits.sh).
set -euo pipefail
source "$(dirname "$0")/bits.sh"
export DEBIAN_FRONTEND=noninteractive

pacotes=(
  cmake ninja-build make g++ googletest ccache
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
  wine wine64 xvfb xauth x11-utils imagemagick
  firebird3.0-server
  libz-mingw-w64-dev zlib1g-dev zip unzip p7zip-full
  python3-pyftpdlib curl
  osslsigncode openssl
)

if maquina_executa_32bits; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
    apt-get update -qq
  fi
  pacotes+=(wine32:i386)
elif dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
  echo "wine32 removido: esta máquina não executa programas de 32 bits, e com ele o lançador do wine falha." >&2
  apt-get remove -y -qq wine32:i386 >/dev/null
fi

faltando=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done

if ((${#faltando[@]})); then
  # The Firebird server asks for a SYSDBA password: a random one that nobody needs (the tests
  # make their own user through the embedded engine, tools/firebird-inicia.sh).
  senha=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)
  printf 'firebird3.0-server shared/firebird/sysdba_password/%s password %s\n' \
    first_install "$senha" new_password "$senha" | debconf-set-selections
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${faltando[@]}"
fi
