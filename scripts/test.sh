#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests and runs every test through CTest,
# once under the environment's own locale and once under Turkish (tr_TR.UTF-8), the language
# of the program's users, whose numbers take "," as the decimal mark. Both runs are made
# whatever the first gives; the script ends with each one's verdict and fails when either failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
"$root/scripts/build.sh" -DMELVORK_WERROR=ON
build=${MELVORK_BUILD_DIR:-$root/build}
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen
cd "$build"
# Both locales run whatever the first gives; each one's verdict is told at the end, and the
# script fails when either failed.
own=${LC_ALL:-${LANG:-C}}
# Each run's output is kept to tell, in its verdict, whether the window-manager look runs were
# skipped (no virtual display or window manager here): they are then not counted as passed.
echo "Testler: yerel ayar $own"
own_status=0
ctest --output-on-failure --parallel "$(nproc)" | tee "$runtime/own.log" || own_status=$?
echo "Testler: yerel ayar tr_TR.UTF-8"
turkish_status=0
LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 LANGUAGE= ctest --output-on-failure --parallel "$(nproc)" |
  tee "$runtime/turkish.log" || turkish_status=$?
# CTest lists a skipped entry among the tests that did not run: "<n> - <name> (Skipped)".
verdict() {
  if [ "$1" -eq 0 ]; then printf 'geçti'; else printf 'GEÇMEDİ (çıkış kodu %s)' "$1"; fi
  if grep -q ' - look_window_manager[_0-9]* (Skipped)' "$2"; then printf ' (pencere yöneticisi testleri çalıştırılmadı)'; fi
  echo
}
echo "Testler: yerel ayar $own: $(verdict "$own_status" "$runtime/own.log")"
echo "Testler: yerel ayar tr_TR.UTF-8: $(verdict "$turkish_status" "$runtime/turkish.log")"
[ "$own_status" -eq 0 ] && [ "$turkish_status" -eq 0 ]
