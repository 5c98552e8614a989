#!/usr/bin/env bash
# Renders one built manual page the way a reader's man(1) does and fails on
# any warning from groff or man. With the header of the code locations, it
# also checks that the rendered page shows every location the program can
# report.
#
#   man_page_test.sh PAGE [LOCATIONS_HEADER]
set -euo pipefail

page=$1
locations_header=${2:-}
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -s $page ]] || fail "$page is missing or empty"
command -v groff >/dev/null || fail "groff not found (Debian package groff-base)"
command -v man >/dev/null || fail "man not found (Debian package man-db)"

# groff with every warning on; -z discards the output, so whatever it prints
# is a warning or an error.
for device in utf8 ascii; do
  if ! warnings=$(groff -ww -z -t -man -T"$device" "$page" 2>&1); then
    fail "groff -T$device failed on $page: $warnings"
  fi
  [[ -z $warnings ]] || fail "groff -T$device warns on $page:"$'\n'"$warnings"
done

# man -l, which runs the preprocessors that the page asks for.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# MAN_DISABLE_SECCOMP: some containers refuse man-db's system call filter.
if ! LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat PAGER=cat MAN_DISABLE_SECCOMP=1 \
    man --warnings=w -l "$page" >"$work/rendered" 2>"$work/warnings"; then
  fail "man -l failed on $page: $(cat "$work/warnings")"
fi
[[ ! -s $work/warnings ]] || fail "man -l warns on $page:"$'\n'"$(cat "$work/warnings")"
[[ -s $work/rendered ]] || fail "man -l rendered nothing for $page"

# scdoc leaves markup that it does not recognise as it stands, such as an
# emphasis glued to a word (TALV_tag_.DAT): none may reach the reader.
if leftovers=$(grep -nE '_[a-z][a-z-]*_|\*[A-Za-z][^* ]*\*' "$work/rendered"); then
  fail "scdoc markup left in the rendered $page:"$'\n'"$leftovers"
fi

# Names are taken from the current directory, so every example changes to
# the board's directory before it runs a tool, and the first one goes to
# /bbs.
awk '
  /^\.SH / { examples = ($2 == "EXAMPLES"); next }
  !examples { next }
  /^\.nf/ { block = 1; moved = 0; next }
  /^\.fi/ { block = 0; next }
  !block { next }
  { line = $0; sub(/^\$ /, "", line) }
  line ~ /^cd / { moved = 1; if (!first) first = line }
  line ~ /^talvorik(-lint|-view)? / && !moved { print "runs before a cd: " $0 }
  END { if (!first) print "no example changes directory"
        else if (first !~ /^cd \/bbs( |$)/) print "the first cd is not to /bbs: " first }
' "$page" >"$work/example_faults"
grep -q '^\.SH EXAMPLES' "$page" || fail "$page has no EXAMPLES"
[[ ! -s $work/example_faults ]] ||
  fail "the EXAMPLES of $page do not change to the board's directory first:"$'\n'"$(cat "$work/example_faults")"

if [[ -n $locations_header ]]; then
  bash "$(dirname "$0")/../support/code_locations.sh" "$locations_header" >"$work/codes"
  [[ -s $work/codes ]] || fail "$locations_header defines no location"
  missing=0
  while read -r code; do
    if ! grep -qF -- "$code" "$work/rendered"; then
      echo "missing from the rendered page: $code" >&2
      missing=1
    fi
  done <"$work/codes"
  ((missing == 0)) || fail "$page does not show every failure location"
  echo "$(wc -l <"$work/codes") failure locations shown"
fi
echo "$page renders without warnings"
