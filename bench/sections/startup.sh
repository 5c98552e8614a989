# Start-up: the floor program, the usage and the existing-screen stop,
# timed side by side.

(cd "$work/stop" && compared "$work/startup.csv" "$startup_runs" \
  "floor|true|$floor" "usage|true|$tool" "stop|true|$tool talvorik.cfg 20")
t_floor=$(median "$work/startup.csv" floor)
t_usage=$(median "$work/startup.csv" usage)
t_stop=$(median "$work/startup.csv" stop)
r_usage=$(ratio "$t_usage" "$t_floor")
r_stop=$(ratio "$t_stop" "$t_floor")
echo "start-up (median wall time, $rounds rounds of $startup_runs runs)"
printf '  %-34s %s\n' "floor (static C, returns 0)" "$(ms "$t_floor")"
printf '  %-34s %s  %sx floor  target <= 1.2x: %s\n' "usage (no arguments)" \
  "$(ms "$t_usage")" "$r_usage" "$(verdict "$r_usage" 1.2)"
printf '  %-34s %s  %sx floor  target <= 1.2x: %s\n' "existing-screen stop (example)" \
  "$(ms "$t_stop")" "$r_stop" "$(verdict "$r_stop" 1.2)"
echo
