#!/usr/bin/env bash
# scripts/run.sh (its path given as $1), run from a copy of its folder whose deps.sh and build.sh
# are stand-ins that note their arguments (build.sh leaves a stand-in program that notes its
# start), on a PATH without xvfb-run, in a folder whose name holds a blank:
# - without a display it builds the program's own target, says so and names the command that
#   installs the virtual display, then the one that starts the program: both work as given, in
#   that order (the stand-in deps.sh installs a stand-in xvfb-run that runs its command);
# - once xvfb-run is there it names the command that starts the program alone, which works;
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
for tool in bash sh dirname chmod mkdir cat; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
cat > "$root/scripts/deps.sh" <<EOF
#!/bin/sh
echo "deps \$*" >> "$log"
if [ "\$1" = screen ]; then
  printf '#!/bin/sh\nwhile [ "\$1" = -a ]; do shift; done\nexec "\$@"\n' > "$bin/xvfb-run"
  chmod +x "$bin/xvfb-run"
fi
EOF
cat > "$root/scripts/build.sh" <<EOF
#!/bin/sh
echo "build \$*" >> "$log"
mkdir -p "$root/build/app"
printf '#!/bin/sh\necho "melvork started \$*" >> "$log"\necho "melvork started"\n' > "$root/build/app/melvork"
chmod +x "$root/build/app/melvork"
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
# The commands a message gives, one a line: the texts between single quotes.
commands() {
  printf '%s\n' "$1" | grep -o "'[^']*'" | sed "s/^'//; s/'\$//"
}

# Without a display and without xvfb-run.
out=$(env -i PATH="$bin" HOME="$tmp" "$root/scripts/run.sh" 2>&1)
status=$?
echo "$out"
[ $status -eq 1 ] || fail "run.sh without a display ended with $status"
expect_log "deps run"$'\n'"build --target melvork"
case $out in
  "Ekran bulunamadı (DISPLAY yok):"*) ;;
  *) fail "no word of the missing display" ;;
esac
mapfile -t given < <(commands "$out")
[ ${#given[@]} -eq 2 ] || fail "two commands expected, ${#given[@]} given"
case ${given[0]:-} in
  *"/scripts/deps.sh"*" screen") ;;
  *) fail "the first command does not install the virtual display: ${given[0]:-}" ;;
esac
case ${given[1]:-} in
  "xvfb-run -a "*) ;;
  *) fail "the second command does not start the program under xvfb-run: ${given[1]:-}" ;;
esac
for c in "${given[@]}"; do
  env -i PATH="$bin" HOME="$tmp" bash -c "$c" >/dev/null || fail "'$c' did not work as given"
done
expect_log "deps screen"$'\n'"melvork started "

# Without a display, xvfb-run installed: the one command that starts the program.
out=$(env -i PATH="$bin" HOME="$tmp" "$root/scripts/run.sh" 2>&1)
echo "$out"
expect_log "deps run"$'\n'"build --target melvork"
mapfile -t given < <(commands "$out")
[ ${#given[@]} -eq 1 ] || fail "one command expected, ${#given[@]} given"
env -i PATH="$bin" HOME="$tmp" bash -c "${given[0]:-false}" >/dev/null || fail "'${given[0]:-}' did not work as given"
expect_log "melvork started "

# With a display: the program's own target built, and the program started with the arguments.
out=$(env -i PATH="$bin" HOME="$tmp" DISPLAY=:1 "$root/scripts/run.sh" --a 2>&1)
status=$?
echo "$out"
[ $status -eq 0 ] || fail "run.sh with a display ended with $status"
expect_log "deps run"$'\n'"build --target melvork"$'\n'"melvork started --a"

[ $failures -eq 0 ] && echo "run.sh: every case as expected"
exit $((failures > 0))
