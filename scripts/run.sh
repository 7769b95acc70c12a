#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it as soon as it is built: the
# program's own target alone, its libraries with it (the tests and benchmarks are built by
# scripts/test.sh). Without a display it says how to start the program on a virtual display
# under the window manager openbox (without one the main window stands in a corner, its menu
# cut), naming the command that installs them first when xvfb-run or openbox is missing, so that
# the commands work as given, from any folder, with the arguments the script was given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run
"$root/scripts/build.sh" --target melvork
build=${MELVORK_BUILD_DIR:-$root/build}
# A build folder named from where the script was started (as build.sh reads it), made whole so
# that the command given below works from any folder.
case $build in
  /*) ;;
  *) build=$PWD/$build ;;
esac
app=$build/app/melvork
# A path or argument as one word of a shell command: as it is, or in single quotes when it is
# empty or holds a blank, a letter past ASCII or a sign the shell reads (a quote in it as '\'').
word() {
  case $1 in
    '' | *[!A-Za-z0-9_./+-]*)
      printf "'%s'" "${1//\'/\'\\\'\'}"
      ;;
    *) printf '%s' "$1" ;;
  esac
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # The program on a virtual screen of 1280 x 1024, the window manager started a second before,
  # with the arguments given here.
  start="xvfb-run -a sh -c 'openbox --sm-disable & sleep 1; exec \"\$0\" \"\$@\"' $(word "$app")"
  for a in "$@"; do
    start+=" $(word "$a")"
  done
  echo "Ekran bulunamadı (DISPLAY yok). Programı bir masaüstünde başlatın ya da"
  if command -v xvfb-run >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1; then
    echo "sanal ekranda, pencere yöneticisiyle şu komutla başlatın:"
  else
    echo "önce sanal ekranı ve pencere yöneticisini şu komutla kurun:"
    echo "  $(word "$root/scripts/deps.sh") screen"
    echo "sonra programı sanal ekranda, pencere yöneticisiyle şu komutla başlatın:"
  fi
  echo "  $start"
  exit 1
fi
exec "$app" "$@"
