#!/usr/bin/env bash
# Ctrl+C ends talvorik.exe at once with exit status 255 and no report. The
# run waits on a configuration file that is a FIFO with a writer that
# writes nothing; wine turns SIGINT into the console's Ctrl+C event.
source "$(dirname "$0")/wine_support.sh"

dir=$work/board
board "$source_dir/examples" "$dir"
rm "$dir/talvorik.cfg"
mkfifo "$dir/talvorik.cfg"
exec 3<>"$dir/talvorik.cfg"  # the writer, so that reading waits

cd "$dir"
"$wine_run" "$exe" talvorik.cfg 20 >"$work/out" 2>"$work/err" 3>&- &
pid=$!
# Waiting for the read: the process holds the FIFO open.
waiting=0
for ((tries = 0; tries < 600 && !waiting; tries++)); do
  for fd in /proc/$pid/fd/*; do
    [[ $(readlink "$fd" 2>/dev/null) == "$dir/talvorik.cfg" ]] && waiting=1
  done
  ((waiting)) || sleep 0.1
done
((waiting)) || fail "talvorik.exe never opened the configuration file"
kill -INT "$pid"
wait "$pid"
status=$?
exec 3>&-
((status == 255)) || fail "exit status $status, expected 255"
[[ -s $work/out ]] && fail "standard output: $(cat "$work/out")"
[[ -s $work/err ]] && fail "standard error: $(cat "$work/err")"
[[ -e $dir/TALV1.DAT ]] && fail "the run went on past the configuration"
finish
