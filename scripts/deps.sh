#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and test.
# Usage: scripts/deps.sh [run|test|screen]   (test adds the packages the tests use; screen the
# virtual display, window manager and key driver for trying the program without a screen)
set -euo pipefail
what=${1:-run}
pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlite3-dev libicu-dev libfreexl-dev
      libsodium-dev libgtest-dev fonts-liberation2 fonts-dejavu-core qt6-translations-l10n)
if [ "$what" = test ]; then
  pkgs+=(python3-xlwt poppler-utils)
elif [ "$what" = screen ]; then
  pkgs+=(xvfb xauth openbox xdotool imagemagick poppler-utils)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Eksik paketler kuruluyor: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
