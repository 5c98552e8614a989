# Full runs against their bound: the floor's start-up plus the open,
# write and close triples the run makes, and the flush and rename of each
# file it writes whole.

# The bound of a full run is the floor's start-up plus as many open, write
# and close triples as the run opens the system's own files, each write of
# the run's average size, spread over as many files as the run renames into
# place, each flushed and renamed: floor_io -w measures exactly that.
full_run() {  # full_run LABEL DIR PREPARE IO_PREPARE LEVEL
  local label=$1 dir=$2 prepare=$3 io_prepare=$4 level=$5 csv=$work/full.csv
  (cd "$dir" && eval "$prepare" && "$tool" talvorik.cfg "$level" >/dev/null)
  local bytes opens renames
  bytes=$(written_bytes "$dir" "$level")
  (cd "$dir" && eval "$prepare")
  opens=$(own_opens "$dir" "$tool" talvorik.cfg "$level")
  (cd "$dir" && eval "$prepare")
  renames=$(own_renames "$dir" "$tool" talvorik.cfg "$level")
  local size=$((bytes / opens))
  # A bound whose floor fails (a size it refuses) would be no bound at all.
  (cd "$dir" && eval "$io_prepare" && $floor_io -w "$opens" "$size" $(io_files "$renames")) ||
    { echo "bench: floor_io cannot make the bound of \"$label\"" >&2; exit 1; }
  local items=("floor|true|$floor"
    "floor_io|$io_prepare|$floor_io -w $opens $size $(io_files "$renames")"
    "talvorik|$prepare|$tool talvorik.cfg $level")
  [[ -z $compare ]] || items+=("compare|$prepare|$compare talvorik.cfg $level")
  (cd "$dir" && compared "$csv" "$full_runs" "${items[@]}")
  local t_floor t_io t_run r
  t_floor=$(median "$csv" floor)
  t_io=$(median "$csv" floor_io)
  t_run=$(median "$csv" talvorik)
  r=$(ratio "$t_run" "$t_io")
  echo "  $label: $opens opens of its own files, $bytes bytes written, $renames files flushed and renamed"
  printf '    %-32s %s\n' "floor" "$(ms "$t_floor")"
  printf '    %-32s %s\n' "bound: floor_io -w $opens x $size B" "$(ms "$t_io")"
  printf '    %-32s %s  %sx floor  %sx bound  target <= 1.5x bound: %s\n' "talvorik" \
    "$(ms "$t_run")" "$(ratio "$t_run" "$t_floor")" "$r" "$(verdict "$r" 1.5)"
  if [[ -n $compare ]]; then
    local t_other
    t_other=$(median "$csv" compare)
    printf '    %-32s %s  %sx talvorik\n' "compared: $(basename "$compare")" \
      "$(ms "$t_other")" "$(ratio "$t_other" "$t_run")"
  fi
}
echo "full runs (median wall time, $rounds rounds of $full_runs runs)"
# Where the run creates its screens afresh, floor_io does too.
full_run "example, level 20" "$work/example" "$fresh_example" "sh -c 'rm -f $work/io/*'" 20
full_run "3 menus x 200 entries, level 20" "$work/big" true true 20
echo
