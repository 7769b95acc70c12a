#!/usr/bin/env bash
# Configures and builds with Ninja into build/ (or $MELVORK_BUILD_DIR): every target, or those
# named by leading "--target <name>" arguments (scripts/run.sh builds the program alone); the
# other arguments go to the configuration.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MELVORK_BUILD_DIR:-$root/build}
targets=()
while [ "${1:-}" = --target ] && [ $# -ge 2 ]; do
  targets+=(--target "$2")
  shift 2
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
