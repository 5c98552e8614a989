#!/usr/bin/env bash
# Builds the libFuzzer targets into build/fuzz and runs each one for a
# bounded time, starting from the committed seeds in fuzz/corpus/.
#
#   fuzz/run.sh [SECONDS] [TARGET...]
#
# SECONDS is the time per target (default 60). TARGETs default to all four:
# fuzz_config, fuzz_definition_line, fuzz_run, fuzz_terminal. FUZZ_JOBS=N runs N fuzzing
# processes per target side by side (default 1).
#
# The corpus grown by a run is kept in build/fuzz/corpus/<target>, logs in
# build/fuzz/logs/, and an input that broke something in
# build/fuzz/findings/. The script ends with status 1 on any finding.
# Needs the Debian packages clang and libclang-rt-14-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_config fuzz_definition_line fuzz_run fuzz_terminal)
jobs=${FUZZ_JOBS:-1}
[[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] || { echo "fuzz/run.sh: SECONDS must be a positive number" >&2; exit 2; }
[[ $jobs =~ ^[0-9]+$ && $jobs -gt 0 ]] || { echo "fuzz/run.sh: FUZZ_JOBS must be a positive number" >&2; exit 2; }

build=$root/build/fuzz
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVORIK_FUZZ=ON -DTALVORIK_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" --parallel "$(nproc)"

failed=()
for target in "${targets[@]}"; do
  binary=$build/fuzz/$target
  corpus=$build/corpus/$target
  findings=$build/findings
  logs=$build/logs/$target
  mkdir -p "$corpus" "$findings" "$logs"
  rm -f "$logs"/*.log "$findings/$target-"*
  echo "== $target: ${seconds}s, $jobs process(es)"
  options=(-max_total_time="$seconds" -timeout=25 -print_final_stats=1
           -artifact_prefix="$findings/$target-"
           -dict="$root/fuzz/dict/$target.dict")
  status=0
  if ((jobs == 1)); then
    "$binary" "${options[@]}" "$corpus" "$root/fuzz/corpus/$target" \
      >"$logs/fuzz-0.log" 2>&1 || status=$?
  else
    # libFuzzer writes one fuzz-N.log per process into its current directory.
    (cd "$logs" && "$binary" "${options[@]}" -jobs="$jobs" -workers="$jobs" \
      "$corpus" "$root/fuzz/corpus/$target" >/dev/null 2>&1) || status=$?
  fi
  for log in "$logs"/fuzz-*.log; do
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::average_exec_per_sec' "$log" |
      sed "s|^|  $(basename "$log" .log): |" || true
  done
  if ((status != 0)) || grep -qE 'ERROR: libFuzzer|fuzz invariant broken|SUMMARY: ' "$logs"/fuzz-*.log; then
    echo "!! $target FOUND A FAULT (status $status); log:" >&2
    for log in "$logs"/fuzz-*.log; do
      grep -qE 'ERROR: libFuzzer|fuzz invariant broken|SUMMARY: ' "$log" && tail -n 60 "$log" >&2
    done
    ls -1 "$findings"/"$target"-* 2>/dev/null | sed 's/^/  input kept: /' >&2 || true
    echo "  reproduce with: $binary <input>" >&2
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "fuzz/run.sh: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz/run.sh: no finding"
