#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests and runs every test through CTest,
# once under the environment's own locale and once under Turkish (tr_TR.UTF-8), the language
# of the program's users, whose numbers take "," as the decimal mark.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
"$root/scripts/build.sh" -DMELVORK_WERROR=ON
build=${MELVORK_BUILD_DIR:-$root/build}
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen
cd "$build"
echo "Testler: yerel ayar ${LC_ALL:-${LANG:-C}}"
ctest --output-on-failure --parallel "$(nproc)"
echo "Testler: yerel ayar tr_TR.UTF-8"
LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 LANGUAGE= ctest --output-on-failure --parallel "$(nproc)"
