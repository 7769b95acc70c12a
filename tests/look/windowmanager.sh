#!/bin/sh
# Runs a test program on a virtual screen of 1280 x 1024 under the window manager openbox, on
# Qt's xcb platform. Without xvfb-run, xauth or openbox it is skipped (77), and fails in CI.
if [ "$1" = --on-screen ]; then
  shift
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  QT_QPA_PLATFORM=xcb "$@"
  status=$?
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  exit "$status"
fi
for tool in xvfb-run xauth openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/deps.sh test installs it)"
    [ -n "${CI:-}" ] && exit 1
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --on-screen "$@"
