#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Idempotent and non-interactive.
# 32-bit Wine (wine32) is deliberately left out: it breaks the wine launcher on 64-bit-only hosts.
set -euo pipefail

pacotes=(
  cmake ninja-build make g++ googletest
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
  wine wine64 xvfb xauth x11-utils imagemagick
  firebird3.0-server
  libz-mingw-w64-dev zlib1g-dev zip unzip p7zip-full
  python3-pyftpdlib curl
)

faltando=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done

if ((${#faltando[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  # The Firebird server asks for a SYSDBA password: a random one that nobody needs (the tests
  # make their own user through the embedded engine, tools/firebird-inicia.sh).
  senha=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)
  printf 'firebird3.0-server shared/firebird/sysdba_password/%s password %s\n' \
    first_install "$senha" new_password "$senha" | debconf-set-selections
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${faltando[@]}"
fi
