# System calls: all calls of a run, the calls on the system's own files,
# and the overhead between them.

echo "system calls (strace -f -c; overhead = all calls - calls on the system's own files)"
printf '  %-34s %7s %7s %9s\n' run all own overhead
max_overhead=0
overheads=""
syscall_row() {  # syscall_row LABEL DIR PREPARE ARGS...
  local label=$1 dir=$2 prepare=$3
  shift 3
  # A first run leaves the files that every later one replaces, so that
  # both counts below see the same board.
  (cd "$dir" && eval "$prepare" && "$tool" "$@" >/dev/null 2>&1) || true
  (cd "$dir" && eval "$prepare")
  local all own
  all=$(calls "$dir" "$tool" "$@")
  (cd "$dir" && eval "$prepare")
  own=$(own_ops "$dir" "$tool" "$@")
  local overhead=$((all - own))
  ((overhead > max_overhead)) && max_overhead=$overhead
  overheads="$overheads $overhead"
  printf '  %-34s %7d %7d %9d\n' "$label" "$all" "$own" "$overhead"
}
reference_row() {  # reference_row LABEL PROGRAM...: not part of the targets
  local label=$1
  shift
  printf '  %-34s %7d %7s %9s\n' "$label" "$(calls "$work" "$@")" - -
}
reference_row "floor" "$floor"
reference_row "usage (writes to standard error)" "$tool"
syscall_row "existing-screen stop" "$work/stop" true talvorik.cfg 20
stop_overhead=$overheads
overheads=""  # the runs that write screens, whose overhead must not vary
syscall_row "example, level 20" "$work/example" "$fresh_example" talvorik.cfg 20
syscall_row "1 menu x 200 entries" "$work/menu1" true talvorik.cfg 20
syscall_row "3 menus x 100 entries (level 5)" "$work/big" true talvorik.cfg 5
syscall_row "3 menus x 200 entries (level 20)" "$work/big" true talvorik.cfg 20
c5=$(calls "$work/big" "$tool" talvorik.cfg 5)
c20=$(calls "$work/big" "$tool" talvorik.cfg 20)
per_entry=$(awk -v a="$c5" -v b="$c20" 'BEGIN { printf "%g", (b - a) / 300 }')
same=$(tr ' ' '\n' <<<"$overheads" | sed '/^$/d' | sort -u | wc -l)
echo "  per selected entry (600 - 300 entries): $per_entry  target exactly 6: $(
  ((quick)) && echo '(quick: not judged)' || { [[ $per_entry == 6 ]] && echo met || echo 'NOT MET'; })"
echo "  fixed overhead: at most $max_overhead;$stop_overhead for the stop, which writes no file;" \
  "$( ((same == 1)) && echo "the same for every run that writes screens" || echo "varies:$overheads")"
echo "    target <= 40 and independent of entries and menus: $(
  ((quick)) && echo '(quick: not judged)' || { ((max_overhead <= 40 && same == 1)) && echo met || echo 'NOT MET'; })"
echo
