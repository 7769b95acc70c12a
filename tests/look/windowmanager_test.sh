#!/bin/sh
# tests/look/windowmanager.sh (its path given as $1; the look test program as $2) with stand-ins
# for openbox and the program; $3 picks the cases, `order` (the default) or `ending`.
#
# `order`: on a busy machine, where openbox comes up late, the script started the test program
# beside openbox, and a window-manager test that found no window manager within 10 s skipped,
# the run passing.
# - openbox starting late (a stand-in that waits, then runs openbox): the program starts once
#   openbox runs, on the xcb platform, told that it runs under the window manager;
# - openbox never running (a stand-in that only waits), or ending at once: the run fails, saying
#   so in Turkish, and the program is never started;
# - a window-manager test of the look program told that it runs under the window manager, on an
#   X11 screen without one: it fails, never skips.
#
# `ending`: openbox dying once it had announced itself left the program waiting for frames until
# CTest's limit, which ended the run with "Timeout" and no word of the window manager, and a
# virtual screen outlived its run.
# - openbox killed once it runs, the program running on (a stand-in that waits 120 s): the run
#   fails at once, saying so in Turkish, the program ended, no screen left behind;
# - the script itself killed outright while the program runs (as CTest's timeout kills it): the
#   screen, openbox and the program end with it.
# Without xvfb-run, openbox or xprop it is skipped (77).
set -u
script=$1
look=$2
cases=${3:-order}
sh "$script" --tools || exit $?
openbox=$(command -v openbox)
tmp=$(mktemp -d)
# What this test starts itself ends with it too: a script run in the background, the look
# program's own virtual screen.
runner=
bare=
cleanup() {
  [ -n "$runner" ] && kill "$runner" 2>/dev/null
  [ -n "$bare" ] && kill -TERM -- "-$bare" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The stand-in test program notes how it found the screen when it started.
cat > "$tmp/program" <<EOF
#!/bin/sh
if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then wm=yes; else wm=no; fi
echo "started wm=\$wm platform=\${QT_QPA_PLATFORM:-} told=\${MELVORK_WINDOW_MANAGER:-}" > "$tmp/started"
exit 0
EOF
chmod +x "$tmp/program"

# Runs the script with `openbox` standing for the window manager; its output in $tmp/out.
run_with() {
  mkdir -p "$tmp/bin"
  printf '#!/bin/sh\n%s\n' "$1" > "$tmp/bin/openbox"
  chmod +x "$tmp/bin/openbox"
  rm -f "$tmp/started"
  shift
  PATH="$tmp/bin:$PATH" sh "$script" "$@" > "$tmp/out" 2>&1
}

if [ "$cases" = order ]; then
  # openbox 4 s late.
  run_with "sleep 4; exec \"$openbox\" \"\$@\"" "$tmp/program"
  status=$?
  [ "$status" -eq 0 ] || fail "openbox late: the run ended $status: $(cat "$tmp/out")"
  started=$(cat "$tmp/started" 2>/dev/null)
  [ "$started" = "started wm=yes platform=xcb told=openbox" ] ||
    fail "openbox late: the program $started (expected started once openbox ran, on xcb, told so)"

  # openbox never running (waited for 3 s), and openbox ending at once: the run fails, saying so.
  refused() {
    what=$1
    MELVORK_WM_WAIT=$2 run_with "$3" "$tmp/program"
    status=$?
    [ "$status" -ne 0 ] || fail "$what: the run passed"
    [ -e "$tmp/started" ] && fail "$what: the program was started"
    grep -q "$4" "$tmp/out" || fail "$what: no word of it: $(cat "$tmp/out")"
  }
  refused "openbox never running" 3 "exec sleep 60" "Pencere yöneticisi openbox 3 saniyede başlamadı"
  refused "openbox ending" 30 "exit 1" "Pencere yöneticisi openbox çalışmadan kapandı"

  # A window-manager test on an X11 screen without a window manager, told that it runs under one.
  setsid -w xvfb-run -a -s "-screen 0 1280x1024x24" env MELVORK_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb \
    "$look" --gtest_filter=WindowManagerKit.AMessageBoxOverTheBordroOpensWhole > "$tmp/out" 2>&1 &
  bare=$!
  wait "$bare"
  status=$?
  bare=
  [ "$status" -ne 0 ] || fail "a window-manager test without a window manager passed: $(tail -5 "$tmp/out")"
  grep -q '\[  SKIPPED \]' "$tmp/out" && fail "a window-manager test without a window manager was skipped"
  grep -q "Pencere yöneticisi yok" "$tmp/out" || fail "a window-manager test failed without a word of the window manager"
fi

if [ "$cases" = ending ]; then
  # The stand-in program that stays (120 s) notes when it started, its own process and its
  # virtual screen's (from the screen's lock file).
  cat > "$tmp/staying" <<EOF
#!/bin/sh
n=\${DISPLAY#:}
n=\${n%%.*}
echo "\$(date +%s) \$\$ \$(tr -d ' \n' < /tmp/.X\$n-lock)" > "$tmp/pids.new"
mv "$tmp/pids.new" "$tmp/pids"
exec sleep 120
EOF
  chmod +x "$tmp/staying"
  # Whether process $1 runs (not a zombie).
  running() {
    kill -0 "$1" 2>/dev/null && [ "$(sed -n 's/^.*) \(.\).*$/\1/p' "/proc/$1/stat" 2>/dev/null)" != Z ]
  }
  # Up to 60 s for the processes named to end; those still running named on failure.
  gone() {
    what=$1
    shift
    tries=0
    while [ "$tries" -lt 600 ]; do
      left=
      for pid in "$@"; do
        running "$pid" && left="$left $pid"
      done
      [ -z "$left" ] && return 0
      sleep 0.1
      tries=$((tries + 1))
    done
    fail "$what: still running:$left"
    ps -o pid=,args= -p "$(echo $left | tr ' ' ,)"
  }

  # openbox killed (as by a crash) once the program runs: the stand-in runs openbox and kills it.
  rm -f "$tmp/pids"
  run_with "\"$openbox\" \"\$@\" &
real=\$!
echo \$real > \"$tmp/wm\"
until [ -s \"$tmp/pids\" ]; do sleep 0.1; done
kill -KILL \$real
wait \$real" "$tmp/staying"
  status=$?
  ended=$(date +%s)
  if read -r began program screen < "$tmp/pids"; then
    [ "$status" -ne 0 ] || fail "openbox dying: the run passed"
    grep -q "Pencere yöneticisi openbox çalışma sırasında kapandı (çıkış kodu 137): testler durduruldu." "$tmp/out" ||
      fail "openbox dying: no word of it: $(cat "$tmp/out")"
    # The program would have run 120 s: the run ended once openbox was seen gone.
    [ $((ended - began)) -lt 100 ] || fail "openbox dying: the run went on $((ended - began)) s after the program started"
    echo "openbox dying: the run ended $((ended - began)) s after the program started, saying:"
    cat "$tmp/out"
    gone "openbox dying" "$program" "$screen" "$(cat "$tmp/wm")"
  else
    fail "openbox dying: the program never started: $(cat "$tmp/out")"
  fi

  # The script killed outright while the program runs.
  rm -f "$tmp/pids" "$tmp/wm"
  printf '#!/bin/sh\necho $$ > "%s"\nexec "%s" "$@"\n' "$tmp/wm" "$openbox" > "$tmp/bin/openbox"
  PATH="$tmp/bin:$PATH" sh "$script" "$tmp/staying" > "$tmp/out" 2>&1 &
  runner=$!
  tries=0
  until [ -s "$tmp/pids" ] || [ "$tries" -ge 1200 ] || ! running "$runner"; do
    sleep 0.1
    tries=$((tries + 1))
  done
  if read -r began program screen < "$tmp/pids"; then
    kill -KILL "$runner"
    wait "$runner" 2>/dev/null
    runner=
    gone "the script killed" "$program" "$screen" "$(cat "$tmp/wm")"
  else
    fail "the script killed: the program never started: $(cat "$tmp/out")"
  fi
fi

[ "$failures" -eq 0 ] && echo "windowmanager.sh ($cases): every case passed"
[ "$failures" -eq 0 ]
