#!/usr/bin/env bash
# Ctrl+C ends talvorik.exe at once with exit status 255 and no report, and
# leaves no temporary file: the screens it had begun keep their old files.
# The run waits on the main menu's definition file, a FIFO with a writer
# that writes nothing, after it has begun both main screens; wine turns
# SIGINT into the console's Ctrl+C event.
source "$(dirname "$0")/wine_support.sh"

dir=$work/board
board "$source_dir/examples" "$dir"
config_line "$dir" 27 N
for screen in MAIN20.CLR MAIN20.BBS; do
  printf 'old %s\r\n' "$screen" >"$dir/screens/$screen"
done
fifo=$dir/menus/SFMAIN.MNU
rm "$fifo"
mkfifo "$fifo"
exec 3<>"$fifo"  # the writer, so that reading waits

cd "$dir"
"$wine_run" "$exe" talvorik.cfg 20 >"$work/out" 2>"$work/err" 3>&- &
pid=$!
# Waiting for the read: the process holds the FIFO open.
waiting=0
for ((tries = 0; tries < 600 && !waiting; tries++)); do
  for fd in /proc/$pid/fd/*; do
    [[ $(readlink "$fd" 2>/dev/null) == "$fifo" ]] && waiting=1
  done
  ((waiting)) || sleep 0.1
done
((waiting)) || fail "talvorik.exe never opened the main menu's definition file"
begun=$(find "$dir/screens" -name '*.talvorik-*.tmp' | wc -l)
((begun == 2)) || fail "$begun temporary files while the run waits, expected 2"
kill -INT "$pid"
wait "$pid"
status=$?
exec 3>&-
((status == 255)) || fail "exit status $status, expected 255"
[[ -s $work/out ]] && fail "standard output: $(cat "$work/out")"
[[ -s $work/err ]] && fail "standard error: $(cat "$work/err")"
for screen in MAIN20.CLR MAIN20.BBS; do
  has_bytes "old $screen\\r\\n" "$dir/screens/$screen" "$screen"
done
left=$(find "$dir" -name '*.talvorik-*.tmp')
[[ -z $left ]] || fail "temporary files left: $left"
finish
