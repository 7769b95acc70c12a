#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it as soon as it is built: the
# program's own target alone, its libraries with it (the tests and benchmarks are built by
# scripts/test.sh). Without a display it says how to start the program, naming the command that
# installs the virtual display first when xvfb-run is missing, so that the commands work as
# given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run
"$root/scripts/build.sh" --target melvork
build=${MELVORK_BUILD_DIR:-$root/build}
app=$build/app/melvork
# A path as one word of a shell command: as it is, or in double quotes when it holds a blank,
# a letter past ASCII or a sign the shell reads.
word() {
  case $1 in
    *[!A-Za-z0-9_./+-]*)
      local s=${1//\\/\\\\}
      s=${s//\"/\\\"}
      s=${s//\$/\\\$}
      s=${s//\`/\\\`}
      printf '"%s"' "$s"
      ;;
    *) printf '%s' "$1" ;;
  esac
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  start="xvfb-run -a $(word "$app")"
  if command -v xvfb-run >/dev/null 2>&1; then
    echo "Ekran bulunamadı (DISPLAY yok): programı bir masaüstünde ya da '$start' ile başlatın."
  else
    echo "Ekran bulunamadı (DISPLAY yok): programı bir masaüstünde başlatın ya da önce sanal ekranı" \
         "'$(word "$root/scripts/deps.sh") screen' ile kurun, sonra programı '$start' ile başlatın."
  fi
  exit 1
fi
exec "$app" "$@"
