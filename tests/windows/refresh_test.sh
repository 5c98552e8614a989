#!/usr/bin/env bash
# talvorik-refresh.exe under wine, on the bundled example: from nothing it
# writes every screen of the levels given exactly as talvorik.exe writes
# them, then --check finds them current (status 0); after an edit of
# SFMAIN.MNU --check finds the main screens stale (status 1) and changes
# nothing, and a refresh writes them as talvorik.exe now does; a level that
# is no number gives the same files from both. REFRESH_EXE
# comes from the environment.
source "$(dirname "$0")/wine_support.sh"

refresh() {
  local dir=$1
  shift
  (cd "$dir" && exec "$wine_run" "$REFRESH_EXE" "$@") >"$work/out" 2>"$work/err"
  status=$?
}

# What talvorik.exe writes for each level, the check off.
reference_screens() {
  local reference=$1
  board "$2" "$reference"
  config_line "$reference" 27 N
  for level in 0 20 255; do
    run "$reference" talvorik.cfg "$level"
    ((status == 0)) || fail "talvorik.exe at $level ended with $status"
  done
}

same_screens() {
  local expected written
  expected=$(cd "$1/screens" && ls -A)
  written=$(cd "$2/screens" && ls -A)
  [[ $expected == "$written" ]] ||
    fail "$3: screens/ holds [${written//$'\n'/ }], expected [${expected//$'\n'/ }]"
  for screen in "$1"/screens/*; do
    same_bytes "$screen" "$2/screens/$(basename "$screen")" "$3"
  done
}

dir=$work/board
board "$source_dir/examples" "$dir"
refresh "$dir" talvorik.cfg 0 20 255
((status == 0)) || fail "refresh: exit status $status: $(cat "$work/err")"
[[ $(grep -c 'written (was missing)' "$work/out") == 18 ]] ||
  fail "refresh: did not tell 18 screens written: $(cat "$work/out")"
reference_screens "$work/reference" "$source_dir/examples"
same_screens "$work/reference" "$dir" "refresh from nothing"

refresh "$dir" --check talvorik.cfg
((status == 0)) || fail "--check on current screens: status $status: $(cat "$work/out" "$work/err")"

# The companions' command line: an option after the operands, its lines on
# standard output and standard error in CR LF, a wrong one with status 64.
refresh "$dir" talvorik.cfg 0 --check
((status == 0)) || fail "talvorik.cfg 0 --check: status $status: $(cat "$work/out" "$work/err")"
refresh "$dir" talvorik.cfg -5 -q
((status == 0)) || fail "talvorik.cfg -5 -q: status $status: $(cat "$work/err")"
[[ -s $work/out ]] && fail "talvorik.cfg -5 -q: standard output: $(cat "$work/out")"
[[ -f $dir/screens/MAIN-5.CLR ]] || fail "talvorik.cfg -5 -q wrote no screens/MAIN-5.CLR"
rm "$dir"/screens/*-5.* "$dir/screens/MSG20.BBS"
refresh "$dir" talvorik.cfg 20 -n
((status == 1)) || fail "-n on a missing screen: status $status"
has_bytes 'screens/MSG20.BBS: would be written (is missing)\r\n' "$work/out" "-n: standard output"
refresh "$dir" talvorik.cfg 20
((status == 0)) || fail "refresh of MSG20.BBS: status $status: $(cat "$work/err")"
refresh "$dir" --bogus talvorik.cfg
((status == 64)) || fail "--bogus: exit status $status"
has_bytes "talvorik-refresh: unknown option --bogus\r\nTry 'talvorik-refresh --help' for more information.\r\n" \
  "$work/err" "--bogus: standard error"

# A level that is no number, with a letter beyond ASCII: the refresh takes
# it in the bytes talvorik.exe takes it in, and writes the very same files.
board "$source_dir/examples" "$work/lev_reference"
config_line "$work/lev_reference" 27 N
run "$work/lev_reference" talvorik.cfg Lév
((status == 0)) || fail "talvorik.exe at Lév ended with $status"
board "$source_dir/examples" "$work/lev"
refresh "$work/lev" talvorik.cfg Lév
((status == 0)) || fail "refresh at Lév: status $status: $(cat "$work/err")"
[[ -f $work/lev/screens/MAINLév.CLR ]] || fail "refresh at Lév wrote no screens/MAINLév.CLR"
same_screens "$work/lev_reference" "$work/lev" "refresh at Lév"

# An edited menu: one more entry open to every level.
printf '99 Z Zebra corner,,               0,DOOR ZEBRA\r\n' >>"$dir/menus/SFMAIN.MNU"
before=$(tree "$dir/screens")
refresh "$dir" --check talvorik.cfg
((status == 1)) || fail "--check on stale screens: status $status"
[[ $(tree "$dir/screens") == "$before" ]] || fail "--check changed the screens"
refresh "$dir" talvorik.cfg
((status == 0)) || fail "refresh of stale screens: status $status: $(cat "$work/err")"
edited=$work/edited_source
board "$source_dir/examples" "$edited"
cp "$dir/menus/SFMAIN.MNU" "$edited/menus/"
reference_screens "$work/edited" "$edited"
same_screens "$work/edited" "$dir" "refresh after the edit"
left=$(find "$dir" -name '*.talvorik-*.tmp')
[[ -z $left ]] || fail "temporary files left: $left"
finish
