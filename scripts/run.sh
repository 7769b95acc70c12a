#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run
"$root/scripts/build.sh"
build=${MELVORK_BUILD_DIR:-$root/build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Ekran bulunamadı (DISPLAY yok): programı bir masaüstünde ya da 'xvfb-run -a $build/app/melvork' ile başlatın."
  exit 1
fi
exec "$build/app/melvork" "$@"
