#!/usr/bin/env bash
# Measures talvorik side by side with a floor program, in one run:
# start-up, full runs, system calls and scaling; then talvorik-view beside
# talvorik on the same boards. Needs hyperfine, strace, GNU time and a C
# compiler with static libc (Debian: hyperfine strace time gcc libc6-dev).
#
#   bench/run.sh [--quick] [--tool PATH] [--view PATH] [--compare PATH]
#
#   --quick         one short pass of everything, no targets judged
#   --tool PATH     the talvorik binary to measure (default: build it with
#                   the default preset)
#   --view PATH     the talvorik-view binary to measure (default: the one
#                   beside the talvorik binary)
#   --compare PATH  also time another talvorik binary on the full runs,
#                   as a ratio to the measured one
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
quick=0
tool=""
view=""
compare=""
while (($#)); do
  case $1 in
    --quick) quick=1 ;;
    --tool) tool=$2; shift ;;
    --view) view=$2; shift ;;
    --compare) compare=$2; shift ;;
    *) echo "usage: bench/run.sh [--quick] [--tool PATH] [--view PATH] [--compare PATH]" >&2; exit 2 ;;
  esac
  shift
done

for program in hyperfine strace /usr/bin/time cc awk; do
  command -v "$program" >/dev/null || { echo "bench: $program is not installed" >&2; exit 2; }
done

if [[ -z $tool ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target talvorik talvorik-view >/dev/null
  tool=$root/build/default/talvorik
fi
tool=$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")
[[ -n $view ]] || view=$(dirname "$tool")/talvorik-view
[[ -x $view ]] || { echo "bench: no talvorik-view at $view (--view PATH)" >&2; exit 2; }
view=$(cd "$(dirname "$view")" && pwd)/$(basename "$view")
[[ -z $compare ]] || compare=$(cd "$(dirname "$compare")" && pwd)/$(basename "$compare")

work=$(mktemp -d "${TMPDIR:-/tmp}/talvorik-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

cc -O2 -static -o "$work/floor" "$here/floor.c"
cc -O2 -static -o "$work/floor_io" "$here/floor_io.c"
floor=$work/floor
floor_io=$work/floor_io

# Compared commands are timed in rounds, the order rotated from round to
# round, so that a machine growing slower or faster during the bench
# weighs on all of them alike; each figure is the median of its rounds'
# medians.
if ((quick)); then
  rounds=1 startup_runs=2 full_runs=2
else
  rounds=10 startup_runs=100 full_runs=20
fi

# --- setups ------------------------------------------------------------------

# config DIR CHECK MAIN FILE MESSAGE: a 28-line configuration in DIR.
config() {
  local dir=$1 check=$2
  printf '%s\r\n' menus/ screens/ "$3" "$4" "$5" \
    "Main Menu" DOUBLE YELLOW LTBLUE LTCYAN WHITE GREY \
    "File Area" SINGLE WHITE GREEN LTGREEN YELLOW BROWN \
    "Message Base" NONE PINK RED CYAN LTCYAN BLUE "$check" 1 >"$dir/talvorik.cfg"
}

# definitions FILE LINES LEVEL_COLUMN EVERY: LINES definition lines; every
# EVERY-th line has level 0, the others 200 (level 20 selects 1 in EVERY);
# EVERY 0 gives the first half level 0 and the second half level 10.
definitions() {
  awk -v lines="$2" -v column="$3" -v every="$4" 'BEGIN {
    width = column - 6
    for (i = 0; i < lines; ++i) {
      if (every == 0) level = (i < lines / 2) ? 0 : 10
      else level = (i % every == 0) ? 0 : 200
      printf "   %c %-*s%d,\r\n", 65 + i % 26, width, "Command " i ",,", level
    }
  }' >"$1"
}

# setup NAME LINES EVERY MENUS: a board with MENUS (1 or 3) menus of LINES
# lines each, the check off.
setup() {
  local dir=$work/$1
  mkdir -p "$dir/menus" "$dir/screens"
  if (($4 == 3)); then config "$dir" N MAIN FILE MESSAGE; else config "$dir" N MAIN - -; fi
  definitions "$dir/menus/SFMAIN.MNU" "$2" 34 "$3"
  definitions "$dir/menus/SFFILE.MNU" "$2" 34 "$3"
  definitions "$dir/menus/SFMSG.MNU" "$2" 35 "$3"
}

mkdir -p "$work/example"
cp -R "$root/examples/." "$work/example/"
rm -f "$work/example/"screens/* "$work/example/"TALV*.DAT
# hyperfine runs a prepare command without a shell too; this one needs one.
fresh_example="sh -c 'rm -f screens/*.CLR screens/*.BBS TALV*.DAT'"
mkdir -p "$work/stop"
cp -R "$root/examples/." "$work/stop/"
(cd "$work/stop" && "$tool" talvorik.cfg 20 >/dev/null)  # the check then stops
setup big 200 0 3    # 3 menus x 200 lines: level 5 selects 100 of each, level 20 all
setup menu1 200 0 1  # the main menu alone
mkdir -p "$work/io"
io_files="$work/io/1 $work/io/2 $work/io/3 $work/io/4 $work/io/5 $work/io/6"

# --- helpers -----------------------------------------------------------------

# timed CSV HYPERFINE-ARGS...: times the commands, without a shell.
timed() {
  local csv=$1
  shift
  hyperfine -N --style none --export-csv "$csv" "$@" >"$work/hyperfine.log" 2>&1 ||
    { cat "$work/hyperfine.log" >&2; return 1; }
}

# compared CSV RUNS ITEM...: times each ITEM ("name|prepare|command") RUNS
# times per round over the rounds, rotating their order, and writes
# "name,median" lines to CSV. A failing command is not an error.
compared() {
  local csv=$1 runs=$2
  shift 2
  local items=("$@") count=$# round i
  : >"$csv.rounds"
  for ((round = 0; round < rounds; ++round)); do
    local args=(-i --warmup 3 --runs "$runs")
    for ((i = 0; i < count; ++i)); do
      local item=${items[(i + round) % count]}
      local name=${item%%|*} rest=${item#*|}
      args+=(--prepare "${rest%%|*}" -n "$name" "${rest#*|}")
    done
    timed "$work/round.csv" "${args[@]}"
    awk -F, 'NR > 1 { print $1 "," $4 }' "$work/round.csv" >>"$csv.rounds"
  done
  sort -t, -k1,1 -k2,2g "$csv.rounds" | awk -F, '
    { values[$1] = values[$1] " " $2; n[$1]++ }
    END {
      print "command,mean,stddev,median"
      for (name in n) {
        split(substr(values[name], 2), v, " ")
        m = (n[name] % 2) ? v[(n[name] + 1) / 2] : (v[n[name] / 2] + v[n[name] / 2 + 1]) / 2
        print name ",,," m
      }
    }' >"$csv"
}
median() { awk -F, -v name="$2" '$1 == name { print $4 }' "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.3f ms", s * 1000 }'; }
verdict() {  # verdict VALUE LIMIT: whether VALUE <= LIMIT
  ((quick)) && { echo "(quick: not judged)"; return; }
  awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l) ? "met" : "NOT MET" }'
}

# calls DIR PROGRAM...: all system calls of a run in DIR (strace -f -c).
calls() {
  local dir=$1
  shift
  (cd "$dir" && strace -f -c -o "$work/calls.txt" "$@" >/dev/null 2>&1) || true
  awk '$NF == "total" { print $4 }' "$work/calls.txt"
}

# own_ops DIR PROGRAM...: the calls of a run that operate on the system's
# own files: the configuration, definition files, screens, run record and
# the names the existing-screen check looks up.
own_pattern='(talvorik\.cfg|\.MNU|\.CLR|\.BBS|\.DAT)[">]'
trace() {
  local dir=$1
  shift
  (cd "$dir" && strace -f -y -o "$work/trace.txt" "$@" >/dev/null 2>&1) || true
  grep -vE '^([0-9]+ +)?execve\(' "$work/trace.txt" >"$work/trace.own" || true
}
own_ops() { trace "$@"; grep -cE "$own_pattern" "$work/trace.own" || true; }
own_opens() { trace "$@"; grep -E "$own_pattern" "$work/trace.own" | grep -cE '^([0-9]+ +)?openat\(' || true; }
# written_bytes DIR LEVEL: the bytes a run at LEVEL left in its files.
written_bytes() {
  local total=0 file
  for file in "$1"/screens/{MAIN,FILE,MSG}"$2".{CLR,BBS} "$1"/TALV*.DAT; do
    [[ -f $file ]] && total=$((total + $(wc -c <"$file")))
  done
  echo "$total"
}

echo "talvorik benchmark$( ((quick)) && echo ' (quick: one pass, nothing judged)')"
echo "machine: $(uname -srm); $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo);" \
  "$(nproc) cores; work files on $(stat -f -c %T "$work")"
echo "tool: $tool ($(file -b "$tool" | cut -d, -f1-2 | sed 's/ELF 64-bit LSB //'))"
echo "view: $view ($(file -b "$view" | cut -d, -f1-2 | sed 's/ELF 64-bit LSB //'))"
echo

# --- start-up ----------------------------------------------------------------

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

# --- system calls ------------------------------------------------------------

echo "system calls (strace -f -c; overhead = all calls - calls on the system's own files)"
printf '  %-34s %7s %7s %9s\n' run all own overhead
max_overhead=0
overheads=""
syscall_row() {  # syscall_row LABEL DIR PREPARE ARGS...
  local label=$1 dir=$2 prepare=$3
  shift 3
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
echo "  fixed overhead: at most $max_overhead;$stop_overhead for the stop, which ends before it lets go of the lock;" \
  "$( ((same == 1)) && echo "the same for every run that writes screens" || echo "varies:$overheads")"
echo "    target <= 40 and independent of entries and menus: $(
  ((quick)) && echo '(quick: not judged)' || { ((max_overhead <= 40 && same == 1)) && echo met || echo 'NOT MET'; })"
echo
# --- full runs ---------------------------------------------------------------

# The bound of a full run is the floor's start-up plus as many open, write
# and close triples as the run opens the system's own files, each write of
# the run's average size: floor_io measures exactly that.
full_run() {  # full_run LABEL DIR PREPARE IO_PREPARE LEVEL
  local label=$1 dir=$2 prepare=$3 io_prepare=$4 level=$5 csv=$work/full.csv
  (cd "$dir" && eval "$prepare" && "$tool" talvorik.cfg "$level" >/dev/null)
  local bytes opens
  bytes=$(written_bytes "$dir" "$level")
  (cd "$dir" && eval "$prepare")
  opens=$(own_opens "$dir" "$tool" talvorik.cfg "$level")
  local size=$((bytes / opens))
  local items=("floor|true|$floor" "floor_io|$io_prepare|$floor_io $opens $size $io_files"
    "talvorik|$prepare|$tool talvorik.cfg $level")
  [[ -z $compare ]] || items+=("compare|$prepare|$compare talvorik.cfg $level")
  (cd "$dir" && compared "$csv" "$full_runs" "${items[@]}")
  local t_floor t_io t_run r
  t_floor=$(median "$csv" floor)
  t_io=$(median "$csv" floor_io)
  t_run=$(median "$csv" talvorik)
  r=$(ratio "$t_run" "$t_io")
  echo "  $label: $opens opens of its own files, $bytes bytes written"
  printf '    %-32s %s\n' "floor" "$(ms "$t_floor")"
  printf '    %-32s %s\n' "bound: floor_io $opens x $size B" "$(ms "$t_io")"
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

# --- scaling -----------------------------------------------------------------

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

# --- talvorik-view -----------------------------------------------------------

# The view composes the same screens in memory and writes them to standard
# output (hyperfine sends it to /dev/null), so it must cost no more than the
# run that writes them into files; --levels, which reads the definition
# files and sorts their lines by level, no more than one run either.
echo
view_run() {  # view_run LABEL DIR PREPARE LEVEL [levels]
  local label=$1 dir=$2 prepare=$3 level=$4 csv=$work/view.csv
  local items=("talvorik|$prepare|$tool talvorik.cfg $level"
    "raw|true|$view --raw talvorik.cfg $level")
  [[ -z ${5:-} ]] || items+=("levels|true|$view --levels talvorik.cfg")
  (cd "$dir" && compared "$csv" "$full_runs" "${items[@]}")
  local t_run t_raw r
  t_run=$(median "$csv" talvorik)
  t_raw=$(median "$csv" raw)
  r=$(ratio "$t_raw" "$t_run")
  echo "  $label"
  printf '    %-32s %s\n' "talvorik" "$(ms "$t_run")"
  printf '    %-32s %s  %sx talvorik  target <= 1x: %s\n' "talvorik-view --raw" \
    "$(ms "$t_raw")" "$r" "$(verdict "$r" 1)"
  if [[ -n ${5:-} ]]; then
    local t_levels
    t_levels=$(median "$csv" levels)
    r=$(ratio "$t_levels" "$t_run")
    printf '    %-32s %s  %sx talvorik  target <= 1x: %s\n' "talvorik-view --levels" \
      "$(ms "$t_levels")" "$r" "$(verdict "$r" 1)"
  fi
}
echo "talvorik-view beside talvorik (median wall time, $rounds rounds of $full_runs runs)"
view_run "example, level 20" "$work/example" "$fresh_example" 20
view_run "3 menus x 200 entries, level 20" "$work/big" true 20 levels
