#!/bin/sh
# Runs a test program on a virtual screen under the window manager openbox, on Qt's xcb
# platform: 1280 x 1024 unless `--size WIDTHxHEIGHT` comes first (a scaled screen: the size in
# the screen's own pixels, with QT_SCALE_FACTOR set). Without xvfb-run, xauth, openbox or xprop
# it is skipped (77), and fails in CI.
#
# The test program starts once openbox runs (it names its check window on the screen's root),
# which a busy machine may take long to reach: waited for up to MELVORK_WM_WAIT seconds (90),
# and when it never comes the run fails, saying so, without starting the program.
# MELVORK_WINDOW_MANAGER tells the program's window-manager tests that they run here, where a
# missing window manager fails them rather than skips them.
if [ "$1" = --on-screen ]; then
  shift
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  limit=${MELVORK_WM_WAIT:-90}
  waited=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm" 2>/dev/null; then
      wait "$wm"
      echo "Pencere yöneticisi openbox çalışmadan kapandı (çıkış kodu $?): testler çalıştırılmadı."
      exit 1
    fi
    if [ "$waited" -ge "$limit" ]; then
      echo "Pencere yöneticisi openbox $limit saniyede başlamadı: testler çalıştırılmadı."
      kill "$wm" 2>/dev/null
      wait "$wm" 2>/dev/null
      exit 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
  [ "$waited" -gt 0 ] && echo "Pencere yöneticisi openbox $waited saniyede başladı."
  MELVORK_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb "$@"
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
for tool in xvfb-run xauth openbox xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/deps.sh test installs it)"
    [ -n "${CI:-}" ] && exit 1
    exit 77
  fi
done
# `--tools`: the check of the tools alone.
[ "$1" = --tools ] && exit 0
exec xvfb-run -a -s "-screen 0 ${size}x24" sh "$0" --on-screen "$@"
