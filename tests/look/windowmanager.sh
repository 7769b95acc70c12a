#!/bin/sh
# Runs a test program on a virtual screen under the window manager openbox, on Qt's xcb
# platform: 1280 x 1024 unless `--size WIDTHxHEIGHT` comes first (a scaled screen: the size in
# the screen's own pixels, with QT_SCALE_FACTOR set). Without xvfb-run, xauth, openbox or xprop
# it is skipped (77), and fails in CI.
#
# The test program starts once openbox runs (it names its check window on the screen's root),
# which a busy machine may take long to reach: waited for up to MELVORK_WM_WAIT seconds (90),
# and when it never comes the run fails, saying so, without starting the program. openbox is
# watched while the program runs: when it ends, the program is ended and the run fails at once,
# saying so, rather than leaving the program waiting for frames until CTest's limit.
# MELVORK_WINDOW_MANAGER tells the program's window-manager tests that they run here, where a
# missing window manager fails them rather than skips them.
#
# Nothing started here outlives the run: the virtual screen, openbox and the program run in a
# process group of their own, ended with the script whether it ends by itself, by INT or TERM,
# or is killed outright (CTest's timeout): a guard in the group ends the group once the script,
# or what started it, is gone.

# Whether process `$1` runs (a zombie, ended but not yet reaped by its parent, does not).
running() {
  kill -0 "$1" 2>/dev/null || return 1
  state=$(sed -n 's/^.*) \(.\).*$/\1/p' "/proc/$1/stat" 2>/dev/null)
  [ "$state" != Z ]
}

if [ "$1" = --on-screen ]; then
  shift
  wm=
  program=
  guard=
  # On every way out the program and openbox are ended (the virtual screen ends with this
  # shell: xvfb-run stops it once its command has ended).
  finish() {
    for pid in $program $wm; do
      kill "$pid" 2>/dev/null
    done
    # The program given up to 5 s to end before it is killed, before its screen goes.
    tries=0
    while [ -n "$program" ] && running "$program" && [ "$tries" -lt 50 ]; do
      sleep 0.1
      tries=$((tries + 1))
    done
    [ -n "$program" ] && kill -KILL "$program" 2>/dev/null
    [ -n "$guard" ] && kill -KILL "$guard" 2>/dev/null
  }
  trap finish EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  # The guard: once the script that started the run, or what started the script (CTest), is
  # gone, even killed with no chance to clean up, it ends this shell (which ends the program and
  # openbox, and xvfb-run then its screen), then whatever is left of the group, itself last.
  if [ -n "${MELVORK_WM_RUN_OWNERS:-}" ]; then
    (
      trap '' HUP INT TERM
      owned=yes
      while [ "$owned" = yes ]; do
        sleep 1
        for owner in $MELVORK_WM_RUN_OWNERS; do
          running "$owner" || owned=no
        done
      done
      kill -TERM $$
      tries=0
      while running $$ && [ "$tries" -lt 60 ]; do
        sleep 0.1
        tries=$((tries + 1))
      done
      sleep 1
      kill -TERM 0
      sleep 1
      kill -KILL 0
    ) &
    guard=$!
  fi
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  limit=${MELVORK_WM_WAIT:-90}
  waited=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! running "$wm"; then
      wait "$wm"
      echo "Pencere yöneticisi openbox çalışmadan kapandı (çıkış kodu $?): testler çalıştırılmadı."
      wm=
      exit 1
    fi
    if [ "$waited" -ge "$limit" ]; then
      echo "Pencere yöneticisi openbox $limit saniyede başlamadı: testler çalıştırılmadı."
      exit 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
  [ "$waited" -gt 0 ] && echo "Pencere yöneticisi openbox $waited saniyede başladı."
  MELVORK_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb "$@" &
  program=$!
  # The program runs while openbox does: once openbox ends, the program is ended at once.
  while running "$program"; do
    if ! running "$wm"; then
      wait "$wm"
      code=$?
      wm=
      # A program that ended on its own at the same moment keeps its verdict.
      if running "$program"; then
        echo "Pencere yöneticisi openbox çalışma sırasında kapandı (çıkış kodu $code): testler durduruldu."
        exit 1
      fi
      break
    fi
    sleep 1
  done
  wait "$program"
  status=$?
  program=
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
# The run in a session (and so a process group) of its own, ended as a whole with this script.
run=
end() {
  [ -n "$run" ] && kill -TERM -- "-$run" 2>/dev/null
}
trap end EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
MELVORK_WM_RUN_OWNERS="$$ $PPID" setsid -w xvfb-run -a -s "-screen 0 ${size}x24" sh "$0" --on-screen "$@" &
run=$!
wait "$run"
status=$?
run=
exit "$status"
