#!/usr/bin/env bash
# scripts/run.sh (its path given as $1), run from a copy of its folder whose deps.sh and build.sh
# are stand-ins that note their arguments (build.sh leaves a stand-in program that notes its
# start), on a PATH without xvfb-run and openbox, in a folder whose name holds a blank:
# - without a display it builds the program's own target, says so and names the command that
#   installs the virtual display and window manager, then the one that starts the program: both
#   work as given, in that order (the stand-in deps.sh installs a stand-in xvfb-run that runs its
#   command and a stand-in openbox that notes its start), the program started with the window
#   manager beside it, not alone in a corner of the screen;
# - once xvfb-run and openbox are there it names the command that starts them and the program;
# - with xvfb-run there but no openbox it names the installing command first again;
# - with a build folder named relative to where it starts, and arguments, the command names the
#   program by its full path and passes the arguments on whole, from any folder;
# - with a display it builds the program's own target, nothing else, and starts the program.
set -u
run=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root="$tmp/kök dizin"
bin="$tmp/bin"
log="$tmp/log"
mkdir -p "$root/scripts" "$bin"
cp "$run" "$root/scripts/run.sh"
for tool in bash sh dirname chmod mkdir cat sleep; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
cat > "$root/scripts/deps.sh" <<EOF
#!/bin/sh
echo "deps \$*" >> "$log"
if [ "\$1" = screen ]; then
  printf '#!/bin/sh\nwhile [ "\$1" = -a ]; do shift; done\nexec "\$@"\n' > "$bin/xvfb-run"
  chmod +x "$bin/xvfb-run"
  printf '#!/bin/sh\necho "openbox \$*" >> "$log"\n' > "$bin/openbox"
  chmod +x "$bin/openbox"
fi
EOF
cat > "$root/scripts/build.sh" <<EOF
#!/bin/sh
echo "build \$*" >> "$log"
b=\${MELVORK_BUILD_DIR:-$root/build}
mkdir -p "\$b/app"
printf '#!/bin/sh\necho "melvork started \$*" >> "$log"\necho "melvork started"\n' > "\$b/app/melvork"
chmod +x "\$b/app/melvork"
EOF
chmod +x "$root/scripts/"*.sh

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_log() {
  local want=$1
  local got
  got=$(cat "$log" 2>/dev/null)
  [ "$got" = "$want" ] || fail "steps were:"$'\n'"$got"$'\n'"expected:"$'\n'"$want"
  : > "$log"
}
# The window manager runs beside the program, so its note may come before or after the
# program's, and after the command has ended: waited for, then the notes compared in any order.
expect_started_with_window_manager() {
  local want=$1
  local i
  for i in $(seq 300); do
    grep -q '^openbox' "$log" 2>/dev/null && break
    sleep 0.1
  done
  local got
  got=$(sort "$log" 2>/dev/null)
  want=$(printf '%s\n' "$want" | sort)
  [ "$got" = "$want" ] || fail "steps were:"$'\n'"$got"$'\n'"expected, in any order:"$'\n'"$want"
  : > "$log"
}
# The commands a message gives, one a line: its lines indented by two blanks.
commands() {
  printf '%s\n' "$1" | grep '^  ' | sed 's/^  //'
}
# Runs each command given as a shell of the machine would.
run_given() {
  local c
  for c in "$@"; do
    env -i PATH="$bin" HOME="$tmp" bash -c "$c" >/dev/null || fail "'$c' did not work as given"
  done
}
# The command that starts the program: under xvfb-run, with openbox, by the program's full path.
check_start() {
  case $1 in
    "xvfb-run -a "*openbox*"$root/build/app/melvork"*) ;;
    *) fail "the command does not start the program under xvfb-run with openbox: $1" ;;
  esac
}

# Without a display, xvfb-run or openbox.
out=$(env -i PATH="$bin" HOME="$tmp" "$root/scripts/run.sh" 2>&1)
status=$?
echo "$out"
[ $status -eq 1 ] || fail "run.sh without a display ended with $status"
expect_log "deps run"$'\n'"build --target melvork"
case $out in
  "Ekran bulunamadı (DISPLAY yok)."*) ;;
  *) fail "no word of the missing display" ;;
esac
mapfile -t given < <(commands "$out")
[ ${#given[@]} -eq 2 ] || fail "two commands expected, ${#given[@]} given"
case ${given[0]:-} in
  *"/scripts/deps.sh"*" screen") ;;
  *) fail "the first command does not install the virtual display: ${given[0]:-}" ;;
esac
check_start "${given[1]:-}"
run_given "${given[@]}"
expect_started_with_window_manager "deps screen"$'\n'"openbox --sm-disable"$'\n'"melvork started "

# Without a display, xvfb-run and openbox installed: the one command that starts the program.
out=$(env -i PATH="$bin" HOME="$tmp" "$root/scripts/run.sh" 2>&1)
echo "$out"
expect_log "deps run"$'\n'"build --target melvork"
mapfile -t given < <(commands "$out")
[ ${#given[@]} -eq 1 ] || fail "one command expected, ${#given[@]} given"
check_start "${given[0]:-}"
run_given "${given[0]:-false}"
expect_started_with_window_manager "openbox --sm-disable"$'\n'"melvork started "

# Without a display, xvfb-run installed but not openbox: the installing command first again.
rm -f "$bin/openbox"
out=$(env -i PATH="$bin" HOME="$tmp" "$root/scripts/run.sh" 2>&1)
echo "$out"
expect_log "deps run"$'\n'"build --target melvork"
mapfile -t given < <(commands "$out")
[ ${#given[@]} -eq 2 ] || fail "two commands expected without openbox, ${#given[@]} given"
case ${given[0]:-} in
  *"/scripts/deps.sh"*" screen") ;;
  *) fail "without openbox the first command does not install it: ${given[0]:-}" ;;
esac

# A build folder named relative to where the script starts, and arguments with blanks, quotes
# and signs the shell reads: the command, run from another folder, starts the program built
# there with those arguments, each whole.
printf '#!/bin/sh\necho "openbox $*" >> "%s"\n' "$log" > "$bin/openbox"
chmod +x "$bin/openbox"
out=$(cd "$root" && env -i PATH="$bin" HOME="$tmp" MELVORK_BUILD_DIR=derleme "$root/scripts/run.sh" 'a  b' "it's" 'x"$y`z' '' 2>&1)
echo "$out"
expect_log "deps run"$'\n'"build --target melvork"
mapfile -t given < <(commands "$out")
[ ${#given[@]} -eq 1 ] || fail "one command expected with a relative build folder, ${#given[@]} given"
case ${given[0]:-} in
  *"'$root/derleme/app/melvork'"*) ;;
  *) fail "the command does not name the program by its full path: ${given[0]:-}" ;;
esac
(cd / && run_given "${given[0]:-false}")
expect_started_with_window_manager "openbox --sm-disable"$'\n'"melvork started a  b it's x\"\$y\`z "
rm -f "$bin/openbox"

# With a display: the program's own target built, and the program started with the arguments.
out=$(env -i PATH="$bin" HOME="$tmp" DISPLAY=:1 "$root/scripts/run.sh" --a 2>&1)
status=$?
echo "$out"
[ $status -eq 0 ] || fail "run.sh with a display ended with $status"
expect_log "deps run"$'\n'"build --target melvork"$'\n'"melvork started --a"

[ $failures -eq 0 ] && echo "run.sh: every case as expected"
exit $((failures > 0))
