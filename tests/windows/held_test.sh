#!/usr/bin/env bash
# A screen that the host holds open, as a DOS host under NTVDM does while it
# shows it (shared for reading and writing, not for removal), cannot be
# replaced on Windows: the run ends at that screen's rename with status 5,
# the old screen stays as it was, and no temporary file is left. Once the
# host lets go, the next run replaces it. HOLD_OPEN (tests/windows/
# hold_open.cc) comes from the environment.
source "$(dirname "$0")/wine_support.sh"

example=$source_dir/examples
reference=$work/reference
board "$example" "$reference"
run "$reference" talvorik.cfg 20
((status == 0)) || fail "the reference run ended with $status"

dir=$work/board
board "$example" "$dir"
config_line "$dir" 27 N
printf 'old\r\n' >"$dir/screens/MAIN20.CLR"
mkfifo "$work/host_input"
exec 3<>"$work/host_input"  # the host holds the screen while this is open
(cd "$dir" && exec "$wine_run" "$HOLD_OPEN" 'screens\MAIN20.CLR') <"$work/host_input" >"$work/held" 2>&1 3>&- &
host=$!
for ((tries = 0; tries < 600; tries++)); do
  [[ $(cat "$work/held") == held ]] && break
  sleep 0.1
done
[[ $(cat "$work/held") == held ]] || fail "the host never held the screen: $(cat "$work/held")"

run "$dir" talvorik.cfg 20
((status == 5)) || fail "held: exit status $status, expected 5"
has_bytes 'Runtime error 005 at 0002:0016.\r\n' "$work/out" "held: the report"
has_bytes 'old\r\n' "$dir/screens/MAIN20.CLR" "held: MAIN20.CLR"
left=$(find "$dir" -name '*.talvorik-*.tmp')
[[ -z $left ]] || fail "held: temporary files left: $left"

exec 3>&-
wait "$host"
run "$dir" talvorik.cfg 20
((status == 0)) || fail "let go: exit status $status: $(cat "$work/out")"
for screen in "$reference"/screens/*; do
  same_bytes "$screen" "$dir/screens/$(basename "$screen")" "let go"
done
finish
