#!/usr/bin/env bash
# The command line of talvorik.exe: --help, -h and --version answer on
# standard output with status 0, in the same bytes as on Linux (LF line
# ends, no CR added on the way out); a wrong command line gives the usage
# message on standard error with status 1, and clears the console first
# when standard error is one.
source "$(dirname "$0")/wine_support.sh"

dir=$work/board
mkdir -p "$dir"

run "$dir" --version
((status == 0)) || fail "--version: exit status $status"
has_bytes "talvorik $TALVORIK_VERSION\n" "$work/out" "--version"
[[ -s $work/err ]] && fail "--version: standard error: $(cat "$work/err")"

run "$dir" --help
((status == 0)) || fail "--help: exit status $status"
cp "$work/out" "$work/help"
[[ $(head -n 1 "$work/help") == "Usage: talvorik CONFIG-FILE SEC-LEVEL" ]] ||
  fail "--help: the first line is $(head -n 1 "$work/help")"
grep -q $'\r' "$work/help" && fail "--help: the text holds a CR"
[[ $(tail -c 1 "$work/help" | od -An -c) == *'\n'* ]] || fail "--help: the text does not end with LF"
[[ -s $work/err ]] && fail "--help: standard error: $(cat "$work/err")"
run "$dir" -h
((status == 0)) || fail "-h: exit status $status"
same_bytes "$work/help" "$work/out" "-h against --help"

usage='Invalid parameters. The command line is:\r\n"TALVORIK <config file> <sec level>"\r\n'
for args in "only-one" "one two three"; do
  # shellcheck disable=SC2086
  run "$dir" $args
  ((status == 1)) || fail "usage ($args): exit status $status"
  has_bytes "$usage" "$work/err" "usage ($args): standard error"
  [[ -s $work/out ]] && fail "usage ($args): standard output: $(cat "$work/out")"
done

# On a terminal wine gives the program a console; it draws the cleared
# screen as erased lines (ESC [ K) and the cursor's move home (ESC [ H)
# before the message. --version, which clears nothing, draws neither.
on_terminal() {
  (cd "$dir" && script -qec "$(printf '%q ' "$wine_run" "$exe" "$@")" /dev/null) >"$work/terminal" 2>&1
}
if command -v script >/dev/null; then
  on_terminal only-one
  text=$(tr -d '\r' <"$work/terminal")
  before=${text%%Invalid parameters*}
  [[ $text == *'Invalid parameters. The command line is:'* ]] || fail "usage on a console: no message: $text"
  [[ $before == *$'\e[K'*$'\e[H'* ]] || fail "usage on a console: the screen was not cleared first"
  on_terminal --version
  [[ $(cat "$work/terminal") == *$'\e[K'* ]] && fail "--version on a console cleared the screen"
else
  fail "script not found (Debian package bsdutils): the console case cannot run"
fi
finish
