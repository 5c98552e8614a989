#!/usr/bin/env bash
# The renames reach the medium: after its last rename talvorik.exe flushes
# the screen directory, and talvorik-refresh.exe each directory it renamed
# into (FlushFileBuffers of the directory, which wine makes an fsync of
# it: strace sees it, the last flush of the run); both end with status 0
# and write the golden screens. What Windows itself keeps through a power
# cut cannot be seen under wine. STRACE and REFRESH_EXE come from the
# environment.
source "$(dirname "$0")/wine_support.sh"

golden=$source_dir/tests/screens/golden/styles

# traced WHAT EXE ARG...: runs EXE in $dir under strace; $status is its
# exit status, and the last flush of the run must be of $dir/screens.
traced() {
  local what=$1
  shift
  (cd "$dir" && exec "$STRACE" -f -qq -y -e trace=fsync,fdatasync -o "$work/trace" \
    "$wine_run" "$@") >"$work/out" 2>"$work/err"
  status=$?
  ((status == 0)) || fail "$what: exit status $status: $(cat "$work/out" "$work/err")"
  last=$(grep -E '(fsync|fdatasync)\(' "$work/trace" | tail -n 1)
  [[ $last == *"fsync("*"<$dir/screens>)"* ]] ||
    fail "$what: the last flush is not of the screen directory: ${last:-none}"
  for screen in "$golden"/at-20/*; do
    same_bytes "$screen" "$dir/screens/$(basename "$screen")" "$what"
  done
}

dir=$work/board
board "$golden" "$dir"
dir=$(cd "$dir" && pwd -P)
traced "talvorik.exe" "$exe" talvorik.cfg 20

rm "$dir"/screens/*
traced "talvorik-refresh.exe" "$REFRESH_EXE" talvorik.cfg 20
finish
