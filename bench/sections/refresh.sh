# talvorik-refresh beside the shell loop it replaces: 256 runs of talvorik,
# one per level 0..255, with the check off, from an empty screen directory.
# Refreshing 0..255 from nothing must cost at most half of the loop, and
# when every screen is current (it reads and compares the 1536 screens and
# writes none) at most a fifth.

# Each timed command is 256 levels, so fewer runs per round do.
refresh_runs=$(( full_runs > 4 ? full_runs / 4 : full_runs ))

refresh_board() {  # refresh_board LABEL DIR
  local label=$1 dir=$2 csv=$work/refresh.csv
  local empty="sh -c 'rm -f screens/*.CLR screens/*.BBS TALV*.DAT'"
  local loop="sh -c 'l=0; while [ \$l -le 255 ]; do $tool talvorik.cfg \$l || exit; l=\$((l + 1)); done'"
  (cd "$dir" && "$refresh" -q talvorik.cfg 0..255)  # the current screens for "current"
  (cd "$dir" && compared "$csv" "$refresh_runs" \
    "loop|$empty|$loop" \
    "nothing|$empty|$refresh -q talvorik.cfg 0..255" \
    "current|true|$refresh -q talvorik.cfg 0..255")
  [[ $(ls "$dir/screens" | wc -l) == 1536 ]] ||
    { echo "bench: the refresh left $(ls "$dir/screens" | wc -l) screens, not 1536" >&2; exit 1; }
  local t_loop t r
  t_loop=$(median "$csv" loop)
  echo "  $label"
  printf '    %-40s %s\n' "256 runs of talvorik (0..255)" "$(ms "$t_loop")"
  t=$(median "$csv" nothing)
  r=$(ratio "$t" "$t_loop")
  printf '    %-40s %s  %sx the loop  target <= 0.5x: %s\n' "talvorik-refresh 0..255 from nothing" \
    "$(ms "$t")" "$r" "$(verdict "$r" 0.5)"
  t=$(median "$csv" current)
  r=$(ratio "$t" "$t_loop")
  printf '    %-40s %s  %sx the loop  target <= 0.2x: %s\n' "talvorik-refresh 0..255, all current" \
    "$(ms "$t")" "$r" "$(verdict "$r" 0.2)"
}

mkdir -p "$work/refresh-example" "$work/refresh-big"
cp -R "$work/example/." "$work/refresh-example/"
# The loop runs with the check off, as a loop that writes every level must.
sed -i '27s/^Y/N/' "$work/refresh-example/talvorik.cfg"
cp -R "$work/big/." "$work/refresh-big/"

echo
echo "talvorik-refresh beside a loop of 256 talvorik runs (median wall time, $rounds rounds of $refresh_runs runs)"
refresh_board "example, levels 0..255" "$work/refresh-example"
refresh_board "3 menus x 200 entries, levels 0..255" "$work/refresh-big"
