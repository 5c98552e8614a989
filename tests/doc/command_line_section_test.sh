#!/usr/bin/env bash
# The companions read their command lines by one set of rules, and their
# manual pages say them once, in the same words: the section COMMAND LINE
# of every page given is the same, byte for byte, and holds every rule.
#
#   command_line_section_test.sh PAGE.scd...
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
section() { awk '/^# /{inside = ($0 == "# COMMAND LINE")} inside' "$1"; }

first=$1
reference=$(section "$first")
[[ -n $reference ]] || fail "$first has no section COMMAND LINE"
for rule in 'anywhere before an argument *--*' '*-5*' '*--help*' 'exit status is 64' \
    'cannot write standard output' '*\\x1B*'; do
  [[ $reference == *"$rule"* ]] || fail "the section COMMAND LINE of $first does not say: $rule"
done
for page in "${@:2}"; do
  if ! difference=$(diff <(section "$first") <(section "$page")); then
    fail "the section COMMAND LINE of $page is not that of $first:"$'\n'"$difference"
  fi
done
echo "the section COMMAND LINE is the same in $# pages"
