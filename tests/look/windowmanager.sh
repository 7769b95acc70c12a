#!/bin/sh
# Runs a test program on a virtual screen under the window manager openbox, on Qt's xcb
# platform: 1280 x 1024 unless `--size WIDTHxHEIGHT` comes first (a scaled screen: the size in
# the screen's own pixels, with QT_SCALE_FACTOR set). Without xvfb-run, xauth or openbox it is
# skipped (77), and fails in CI.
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
size=1280x1024
if [ "$1" = --size ]; then
  size=$2
  shift 2
fi
for tool in xvfb-run xauth openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/deps.sh test installs it)"
    [ -n "${CI:-}" ] && exit 1
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 ${size}x24" sh "$0" --on-screen "$@"
