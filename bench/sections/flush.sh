# The cost of the flush: every file a run writes is flushed to the disk
# (fdatasync) before it is renamed into place. Timed side by side on the
# example: the floor's file operations with and without the flush, and
# talvorik with and without it. talvorik is one static binary with no
# switch for it, so both of its runs go under the same strace filter,
# which stops the run at fdatasync alone (seccomp-bpf) and, for the run
# without the flush, skips the call and returns 0; the tracer's own cost
# weighs on both alike, and the ratio of the two is the flush's.

flush_example=$work/flush
rm -rf "$flush_example"
cp -R "$work/example" "$flush_example"
(cd "$flush_example" && eval "$fresh_example")
flush_opens=$(own_opens "$flush_example" "$tool" talvorik.cfg 20)
(cd "$flush_example" && eval "$fresh_example")
flush_renames=$(own_renames "$flush_example" "$tool" talvorik.cfg 20)
(cd "$flush_example" && eval "$fresh_example" && "$tool" talvorik.cfg 20 >/dev/null)
flush_size=$(($(written_bytes "$flush_example" 20) / flush_opens))
flush_io="$flush_opens $flush_size $(io_files "$flush_renames")"
fdatasync_filter="strace --seccomp-bpf -f -o /dev/null -e trace=fdatasync"
echo "the flush (median wall time, $rounds rounds of $full_runs runs; example, level 20," \
  "$flush_renames files flushed)"
if ! (cd "$flush_example" && eval "$fresh_example" &&
  $fdatasync_filter -e inject=fdatasync:retval=0 "$tool" talvorik.cfg 20 >/dev/null 2>&1); then
  echo "  not measured: strace cannot filter fdatasync with seccomp-bpf here"
  echo
  return 0
fi
io_prepare="sh -c 'rm -f $work/io/*'"
(cd "$flush_example" && compared "$work/flush.csv" "$full_runs" \
  "io_renamed|$io_prepare|$floor_io -n $flush_io" \
  "io_flushed|$io_prepare|$floor_io -w $flush_io" \
  "run|$fresh_example|$tool talvorik.cfg 20" \
  "traced_skipped|$fresh_example|$fdatasync_filter -e inject=fdatasync:retval=0 $tool talvorik.cfg 20" \
  "traced_flushed|$fresh_example|$fdatasync_filter $tool talvorik.cfg 20")
t_renamed=$(median "$work/flush.csv" io_renamed)
t_flushed=$(median "$work/flush.csv" io_flushed)
t_run=$(median "$work/flush.csv" run)
t_skipped=$(median "$work/flush.csv" traced_skipped)
t_traced=$(median "$work/flush.csv" traced_flushed)
printf '  %-44s %s\n' "floor_io -n (renamed, no flush)" "$(ms "$t_renamed")"
printf '  %-44s %s  %sx without the flush\n' "floor_io -w (renamed and flushed)" \
  "$(ms "$t_flushed")" "$(ratio "$t_flushed" "$t_renamed")"
printf '  %-44s %s\n' "talvorik under strace, the flush skipped" "$(ms "$t_skipped")"
printf '  %-44s %s  %sx without the flush\n' "talvorik under strace, with the flush" \
  "$(ms "$t_traced")" "$(ratio "$t_traced" "$t_skipped")"
printf '  %-44s %s  %sx floor_io -w\n' "talvorik (untraced, with the flush)" "$(ms "$t_run")" \
  "$(ratio "$t_run" "$t_flushed")"
echo
