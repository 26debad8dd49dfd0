#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Quarnel need.
# Does nothing when all of them are present already.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config ccache git
  qt6-base-dev libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlcipher-dev sqlcipher
  libsodium-dev
  libxlsxwriter-dev libzip-dev libpugixml-dev
  python3 python3-ezdxf
  fonts-wqy-zenhei
  xvfb xauth imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
