#!/usr/bin/env bash
# A screen that the host holds open, as a DOS host under NTVDM does while it
# shows it (shared for reading and writing, not for removal), is replaced
# all the same: talvorik.exe and talvorik-refresh.exe end with status 0
# while the host holds it, no temporary file is left, and once the host
# lets go the screen holds the new bytes. HOLD_OPEN (tests/windows/
# hold_open.cc) and REFRESH_EXE come from the environment.
source "$(dirname "$0")/wine_support.sh"

example=$source_dir/examples
reference=$work/reference
board "$example" "$reference"
run "$reference" talvorik.cfg 20
((status == 0)) || fail "the reference run ended with $status"

dir=$work/board
board "$example" "$dir"
config_line "$dir" 27 N

# hold: the host opens screens\MAIN20.CLR and keeps it open until let_go.
hold() {
  rm -f "$work/host_input"
  mkfifo "$work/host_input"
  exec 3<>"$work/host_input"  # the host holds the screen while this is open
  (cd "$dir" && exec "$wine_run" "$HOLD_OPEN" 'screens\MAIN20.CLR') <"$work/host_input" \
    >"$work/held" 2>&1 3>&- &
  host=$!
  for ((tries = 0; tries < 600; tries++)); do
    [[ $(cat "$work/held") == held ]] && return
    sleep 0.1
  done
  fail "the host never held the screen: $(cat "$work/held")"
}

let_go() {
  exec 3>&-
  wait "$host"
}

# after WHAT: every screen is the reference's and no temporary is left.
after() {
  for screen in "$reference"/screens/*; do
    same_bytes "$screen" "$dir/screens/$(basename "$screen")" "$1"
  done
  left=$(find "$dir" -name '*.talvorik-*.tmp')
  [[ -z $left ]] || fail "$1: temporary files left: $left"
}

printf 'old\r\n' >"$dir/screens/MAIN20.CLR"
hold
run "$dir" talvorik.cfg 20
((status == 0)) || fail "talvorik.exe while held: exit status $status: $(cat "$work/out")"
let_go
after "talvorik.exe while held"

printf 'old\r\n' >"$dir/screens/MAIN20.CLR"
hold
(cd "$dir" && exec "$wine_run" "$REFRESH_EXE" talvorik.cfg 20) >"$work/out" 2>"$work/err"
status=$?
((status == 0)) || fail "talvorik-refresh.exe while held: exit status $status: $(cat "$work/err")"
has_bytes 'screens/MAIN20.CLR: written (was cut short)\r\n' "$work/out" \
  "talvorik-refresh.exe while held: standard output"
let_go
after "talvorik-refresh.exe while held"
finish
