#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and test (cups-client: lp, which
# prints the text pages).
# Usage: scripts/deps.sh [run|test|screen]
#   run     what the program builds and runs with
#   test    adds the packages the tests use (xlwt for workbooks, poppler-utils to read printed
#           PDFs), the virtual display and window manager of the look test's three
#           window-manager runs (look_window_manager, look_window_manager_1366,
#           look_window_manager_150) with xprop (x11-utils), which tells when the window
#           manager runs, and the Turkish and German locales the tests run under
#   screen  adds the virtual display, window manager, key driver (xdotool) and screenshots
#           (imagemagick) for running the program without a screen, poppler-utils to read
#           printed PDFs, and the Turkish locale
set -euo pipefail
what=${1:-run}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlite3-dev libicu-dev libfreexl-dev
      libsodium-dev libcups2-dev cups-client libgtest-dev libxcb1-dev fonts-liberation2
      fonts-dejavu-core qt6-translations-l10n)
if [ "$what" = test ]; then
  pkgs+=(python3-xlwt poppler-utils locales xvfb xauth openbox x11-utils)
  locales=(tr_TR de_DE)
elif [ "$what" = screen ]; then
  pkgs+=(xvfb xauth openbox xdotool imagemagick poppler-utils locales)
  locales=(tr_TR)
fi

# Generates the UTF-8 system locales asked for, the Debian way: each one's line in
# /etc/locale.gen uncommented (or added), then locale-gen (the locales already there kept), so
# that a later locale-gen (a package's, or another program's) generates them again rather than
# leaving the system without them. The tests run in the users' own language (numbers there
# take "," as their decimal mark).
make_locales() {
  local l line generate=0
  for l in "${locales[@]}"; do
    line="$l.UTF-8 UTF-8"
    if ! grep -qx "$line" /etc/locale.gen 2>/dev/null; then
      echo "Yerel ayar /etc/locale.gen dosyasına ekleniyor: $l.UTF-8"
      if grep -Eqx "# *$l\.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
        $sudo sed -i -E "s/^# *($l\.UTF-8 UTF-8)\$/\1/" /etc/locale.gen
      else
        echo "$line" | $sudo tee -a /etc/locale.gen >/dev/null
      fi
      generate=1
    fi
    locale -a 2>/dev/null | grep -qix "$l.utf-\?8" || generate=1
  done
  if [ "$generate" -eq 1 ]; then
    echo "Yerel ayarlar oluşturuluyor: ${locales[*]}"
    $sudo locale-gen --keep-existing
  fi
}

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Eksik paketler kuruluyor: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ -n "${locales+x}" ] && make_locales
exit 0
