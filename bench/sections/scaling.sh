# Scaling: the main menu alone from 1 000 to 1 000 000 lines, time per
# line and peak memory.

# Each size gets its own board whose configuration names its directories in
# full, so that all sizes are timed in the same rotated rounds.
sizes=(1000 10000 100000 1000000)
scale_items=()
for lines in 0 "${sizes[@]}"; do
  dir=$work/scale$lines
  mkdir -p "$dir/menus" "$dir/screens"
  config "$dir" N MAIN - -
  sed -i "1s|.*|$dir/menus/\r|; 2s|.*|$dir/screens/\r|" "$dir/talvorik.cfg"
  definitions "$dir/menus/SFMAIN.MNU" "$lines" 34 10
  scale_items+=("$lines|true|$tool $dir/talvorik.cfg 20")
done
if ((quick)); then scale_runs=1; else scale_runs=3; fi
compared "$work/scale.csv" "$scale_runs" "${scale_items[@]}"
t_empty=$(median "$work/scale.csv" 0)

echo "scaling: the main menu alone, 1 line in 10 selected ($rounds rounds of $scale_runs runs)"
printf '  %-10s %12s %16s %12s %12s\n' lines "wall time" "net per line" "vs 10k" "peak RSS"
printf '  %-10s %12s\n' "0" "$(ms "$t_empty")"
declare -A per_line rss
worst=0
for lines in "${sizes[@]}"; do
  t=$(median "$work/scale.csv" "$lines")
  /usr/bin/time -f %M -o "$work/rss.txt" "$tool" "$work/scale$lines/talvorik.cfg" 20 >/dev/null
  rss[$lines]=$(tail -n 1 "$work/rss.txt")
  # Net of a run of an empty menu (start-up, headers and bottom lines), a
  # linear cost is the same for every line.
  per_line[$lines]=$(awk -v t="$t" -v e="$t_empty" -v n="$lines" 'BEGIN { print (t - e) / n * 1e9 }')
  versus=$(awk -v p="${per_line[$lines]}" -v b="${per_line[10000]:-0}" \
    'BEGIN { if (b == 0) print "-"; else printf "%+.1f%%", (p / b - 1) * 100 }')
  if ((lines > 10000)); then
    worst=$(awk -v w="$worst" -v p="${per_line[$lines]}" -v b="${per_line[10000]}" \
      'BEGIN { d = p / b - 1; if (d < 0) d = -d; d *= 100; print (d > w) ? d : w }')
  fi
  printf '  %-10s %12s %13.1f ns %12s %8s KiB\n' "$lines" "$(ms "$t")" "${per_line[$lines]}" \
    "$versus" "${rss[$lines]}"
done
rm -rf "$work"/scale*
growth=$((rss[1000000] - rss[1000]))
echo "  net time per line from 10k to 1M lines: at most $(printf '%.1f' "$worst")% from 10k's  target within 10%: $(verdict "$worst" 10)"
echo "  peak RSS growth from 1k to 1M lines: $growth KiB  target <= 1024 KiB: $(verdict "$growth" 1024)"
