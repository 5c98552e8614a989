# talvorik-view beside talvorik on the same boards. The view composes the
# same screens in memory and writes them to standard output (hyperfine sends
# it to /dev/null): the text form, which shows each screen through the
# terminal emulator, and --raw must cost no more than the run that writes
# them into files, and --levels, which reads the definition files and sorts
# their lines by level, no more than one run either. The boards are timed
# where the work files are and again on a tmpfs, where a run's flushes cost
# nothing and what is left of it is its start-up and its work.

# A board of 3 menus x 200 lines whose every line has a level of its own
# (0, 10, ..., 1990): 200 bands per menu, the most that --levels prints.
mkdir -p "$work/bands/menus" "$work/bands/screens"
config "$work/bands" N MAIN FILE MESSAGE
for menu in SFMAIN:34 SFFILE:34 SFMSG:35; do
  awk -v column="${menu#*:}" 'BEGIN {
    for (i = 0; i < 200; ++i)
      printf "   %c %-*s%d,\r\n", 65 + i % 26, column - 6, "Command " i ",,", i * 10
  }' >"$work/bands/menus/${menu%:*}.MNU"
done

view_run() {  # view_run LABEL DIR PREPARE LEVEL
  local label=$1 dir=$2 prepare=$3 level=$4 csv=$work/view.csv
  (cd "$dir" && compared "$csv" "$full_runs" "talvorik|$prepare|$tool talvorik.cfg $level" \
    "text|true|$view talvorik.cfg $level" "raw|true|$view --raw talvorik.cfg $level" \
    "levels|true|$view --levels talvorik.cfg")
  local t_run form t r
  t_run=$(median "$csv" talvorik)
  echo "  $label"
  printf '    %-32s %s\n' "talvorik" "$(ms "$t_run")"
  for form in text raw levels; do
    t=$(median "$csv" "$form")
    r=$(ratio "$t" "$t_run")
    local shown="talvorik-view --$form"
    [[ $form == text ]] && shown="talvorik-view (text)"
    printf '    %-32s %s  %sx talvorik  target <= 1x: %s\n' "$shown" \
      "$(ms "$t")" "$r" "$(verdict "$r" 1)"
  done
}
view_boards() {  # view_boards ROOT: the three boards under ROOT
  view_run "example, level 20" "$1/example" "$fresh_example" 20
  view_run "3 menus x 200 entries, level 20" "$1/big" true 20
  view_run "3 menus x 200 entries of 200 levels, level 2000" "$1/bands" true 2000
}
work_fs=$(stat -f -c %T "$work")
echo
echo "talvorik-view beside talvorik (median wall time, $rounds rounds of $full_runs runs;" \
  "work files on $work_fs)"
view_boards "$work"
if [[ -n $flush_free ]]; then
  cp -R "$work/example" "$work/big" "$work/bands" "$flush_free/"
  echo
  echo "talvorik-view beside talvorik on a tmpfs, where a flush costs nothing (the same rounds" \
    "and runs; work files in $flush_free)"
  view_boards "$flush_free"
elif [[ $work_fs == tmpfs ]]; then
  echo "  (the work files are on a tmpfs already: set TMPDIR to a directory on a disk for the" \
    "figures where a flush costs what it does there)"
else
  echo "  on a tmpfs: not measured, /dev/shm is no writable tmpfs here"
fi
