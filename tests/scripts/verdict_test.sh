#!/bin/sh
# scripts/test.sh (its path given as $1) on a machine without the virtual display or window
# manager: tests/look/windowmanager.sh (its path given as $2) skipped the three window-manager
# look entries, CTest said "100% tests passed" and the verdict lines said "geçti", as if they
# had run. Run from a copy of the scripts folder whose deps.sh and build.sh are stand-ins, on a
# build folder of CTest entries named as the real ones:
# - the window-manager entries run by the script on a PATH without its tools (skipped), the
#   others passing: both verdict lines pass and say the window-manager tests were not run;
# - the same beside a failing entry: both fail and say so too;
# - the window-manager entries run and passing: the verdict lines say no more than "geçti".
set -u
test_script=$1
wm_script=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/root/scripts" "$tmp/build" "$tmp/empty"
cp "$test_script" "$tmp/root/scripts/test.sh"
printf '#!/bin/sh\nexit 0\n' > "$tmp/root/scripts/deps.sh"
printf '#!/bin/sh\nexit 0\n' > "$tmp/root/scripts/build.sh"
chmod +x "$tmp/root/scripts/"*.sh
sh=$(command -v sh)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The build folder's entries: `skipped` runs the window-manager script without its tools,
# `run` stands in for it passing; `failing` adds an entry that fails.
entries() {
  : > "$tmp/build/CTestTestfile.cmake"
  for name in look_window_manager look_window_manager_1366 look_window_manager_150; do
    if [ "$1" = run ]; then
      echo "add_test($name \"$sh\" \"-c\" \"exit 0\")" >> "$tmp/build/CTestTestfile.cmake"
    else
      cat >> "$tmp/build/CTestTestfile.cmake" <<EOF
add_test($name "$sh" "$wm_script" "$sh")
set_tests_properties($name PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "PATH=$tmp/empty")
EOF
    fi
  done
  echo "add_test(documents \"$sh\" \"-c\" \"exit 0\")" >> "$tmp/build/CTestTestfile.cmake"
  [ "${2:-}" = failing ] && echo "add_test(printouts \"$sh\" \"-c\" \"exit 1\")" >> "$tmp/build/CTestTestfile.cmake"
  return 0
}

# entries, expected status (0 or not), expected verdict after "yerel ayar <locale>: "
while IFS='|' read -r kind status verdict; do
  entries $kind
  env -u CI LC_ALL=C.UTF-8 LANG=C.UTF-8 MELVORK_BUILD_DIR="$tmp/build" \
    bash "$tmp/root/scripts/test.sh" > "$tmp/out" 2>&1
  got=$?
  if [ "$status" = 0 ]; then
    [ "$got" -eq 0 ] || fail "$kind: the script failed ($got)"
  else
    [ "$got" -ne 0 ] || fail "$kind: the script passed"
  fi
  for locale in C.UTF-8 tr_TR.UTF-8; do
    grep -qxF "Testler: yerel ayar $locale: $verdict" "$tmp/out" ||
      fail "$kind: no verdict line \"Testler: yerel ayar $locale: $verdict\" in: $(grep '^Testler' "$tmp/out")"
  done
  echo "$kind:"
  grep '^Testler: yerel ayar .*: ' "$tmp/out"
done <<EOF
skipped|0|geçti (pencere yöneticisi testleri çalıştırılmadı)
skipped failing|8|GEÇMEDİ (çıkış kodu 8) (pencere yöneticisi testleri çalıştırılmadı)
run|0|geçti
EOF

[ "$failures" -eq 0 ] && echo "test.sh: every verdict as expected"
[ "$failures" -eq 0 ]
