#!/usr/bin/env bash
# Measures talvorik side by side with a floor program, in one run:
# start-up, full runs, system calls, the cost of the flush and scaling; then
# talvorik-view beside talvorik on the same boards, and talvorik-refresh
# beside a loop of 256 runs. Needs hyperfine, strace, GNU time and a C
# compiler with static libc (Debian: hyperfine strace time gcc libc6-dev).
#
#   bench/run.sh [--quick] [--tool PATH] [--view PATH] [--lint PATH] [--refresh PATH]
#                [--compare PATH] [--lint-compare PATH]
#
#   --quick         one short pass of everything, no targets judged
#   --tool PATH     the talvorik binary to measure (default: build it with
#                   the default preset)
#   --view PATH     the talvorik-view binary to measure (default: the one
#                   beside the talvorik binary)
#   --lint PATH     the talvorik-lint binary to measure (default: the one
#                   of the talvorik binary's build tree)
#   --refresh PATH  the talvorik-refresh binary to measure (default: the one
#                   beside the talvorik binary)
#   --compare PATH  also time another talvorik binary on the full runs,
#                   as a ratio to the measured one
#   --lint-compare PATH  also time another talvorik-lint binary (an earlier
#                   build) beside the measured one, as a ratio
#
# This script sets up the boards and runs the sections; the helpers live in
# bench/lib/ (timing.sh, tracing.sh, boards.sh) and each part of the report
# in bench/sections/ (startup, syscalls, full_runs, flush, scaling, view, lint, refresh).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
quick=0
tool=""
view=""
lint=""
refresh=""
compare=""
lint_compare=""
while (($#)); do
  case $1 in
    --quick) quick=1 ;;
    --tool) tool=$2; shift ;;
    --view) view=$2; shift ;;
    --lint) lint=$2; shift ;;
    --refresh) refresh=$2; shift ;;
    --compare) compare=$2; shift ;;
    --lint-compare) lint_compare=$2; shift ;;
    *) echo "usage: bench/run.sh [--quick] [--tool PATH] [--view PATH] [--lint PATH] [--refresh PATH] [--compare PATH] [--lint-compare PATH]" >&2; exit 2 ;;
  esac
  shift
done

for program in hyperfine strace /usr/bin/time cc awk; do
  command -v "$program" >/dev/null || { echo "bench: $program is not installed" >&2; exit 2; }
done

if [[ -z $tool ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target talvorik talvorik-view talvorik-lint talvorik-refresh >/dev/null
  tool=$root/build/default/talvorik
fi
tool=$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")
[[ -n $view ]] || view=$(dirname "$tool")/talvorik-view
[[ -x $view ]] || { echo "bench: no talvorik-view at $view (--view PATH)" >&2; exit 2; }
view=$(cd "$(dirname "$view")" && pwd)/$(basename "$view")
[[ -n $lint ]] || lint=$(dirname "$tool")/talvorik-lint
[[ -x $lint ]] || { echo "bench: no talvorik-lint at $lint (--lint PATH)" >&2; exit 2; }
lint=$(cd "$(dirname "$lint")" && pwd)/$(basename "$lint")
[[ -n $refresh ]] || refresh=$(dirname "$tool")/talvorik-refresh
[[ -x $refresh ]] || { echo "bench: no talvorik-refresh at $refresh (--refresh PATH)" >&2; exit 2; }
refresh=$(cd "$(dirname "$refresh")" && pwd)/$(basename "$refresh")
[[ -z $compare ]] || compare=$(cd "$(dirname "$compare")" && pwd)/$(basename "$compare")
[[ -z $lint_compare ]] || lint_compare=$(cd "$(dirname "$lint_compare")" && pwd)/$(basename "$lint_compare")

work=$(mktemp -d "${TMPDIR:-/tmp}/talvorik-bench.XXXXXX")
# A second work directory on a tmpfs, where a flush costs nothing, for the
# view section; none where /dev/shm is no writable tmpfs or the work files
# are on a tmpfs already.
flush_free=""
if [[ $(stat -f -c %T "$work") != tmpfs && -d /dev/shm && -w /dev/shm &&
      $(stat -f -c %T /dev/shm) == tmpfs ]]; then
  flush_free=$(mktemp -d /dev/shm/talvorik-bench.XXXXXX)
fi
trap 'rm -rf "$work" ${flush_free:+"$flush_free"}' EXIT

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

# The helpers and the boards.
source "$here/lib/timing.sh"
source "$here/lib/tracing.sh"
source "$here/lib/boards.sh"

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

echo "talvorik benchmark$( ((quick)) && echo ' (quick: one pass, nothing judged)')"
echo "machine: $(uname -srm); $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo);" \
  "$(nproc) cores; work files on $(stat -f -c %T "$work")"
echo "tool: $tool ($(file -b "$tool" | cut -d, -f1-2 | sed 's/ELF 64-bit LSB //'))"
echo "view: $view ($(file -b "$view" | cut -d, -f1-2 | sed 's/ELF 64-bit LSB //'))"
echo "lint: $lint ($(file -b "$lint" | cut -d, -f1-2 | sed 's/ELF 64-bit LSB //'))"
echo "refresh: $refresh ($(file -b "$refresh" | cut -d, -f1-2 | sed 's/ELF 64-bit LSB //'))"
echo

# The sections, in the order they print.
for section in startup syscalls full_runs flush scaling view lint refresh; do
  source "$here/sections/$section.sh"
done
