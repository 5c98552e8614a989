# Timing: hyperfine in rotated rounds, medians, ratios and verdicts.
# Sourced by bench/run.sh; needs $work, $rounds and $quick.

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
