#!/bin/sh
# tests/look/windowmanager.sh (its path given as $1; the look test program as $2) on a busy
# machine, where openbox comes up late: the script started the test program beside openbox, and a
# window-manager test that found no window manager within 10 s skipped, the run passing.
# - openbox starting late (a stand-in that waits, then runs openbox): the program starts once
#   openbox runs, on the xcb platform, told that it runs under the window manager;
# - openbox never running (a stand-in that only waits), or ending at once: the run fails, saying
#   so in Turkish, and the program is never started;
# - a window-manager test of the look program told that it runs under the window manager, on an
#   X11 screen without one: it fails, never skips.
# Without xvfb-run, openbox or xprop it is skipped (77).
set -u
script=$1
look=$2
sh "$script" --tools || exit $?
openbox=$(command -v openbox)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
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
xvfb-run -a -s "-screen 0 1280x1024x24" env MELVORK_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb \
  "$look" --gtest_filter=WindowManagerKit.AMessageBoxOverTheBordroOpensWhole > "$tmp/out" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "a window-manager test without a window manager passed: $(tail -5 "$tmp/out")"
grep -q '\[  SKIPPED \]' "$tmp/out" && fail "a window-manager test without a window manager was skipped"
grep -q "Pencere yöneticisi yok" "$tmp/out" || fail "a window-manager test failed without a word of the window manager"

[ "$failures" -eq 0 ] && echo "windowmanager.sh: every case passed"
[ "$failures" -eq 0 ]
