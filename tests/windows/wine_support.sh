# Shared by the Windows tests, which run talvorik.exe under wine (sourced):
# the arguments, a work directory of the test's own, boards, runs and
# byte-exact comparisons. Every test is called as
#
#   TEST.sh WINE_RUN TALVORIK_EXE SOURCE_DIR WORK
#
# WINE_RUN is the build's emulator (cmake/wine-run.sh.in); WORK is emptied
# first and left behind for a look after a failure.
set -uo pipefail

wine_run=$1
exe=$2
source_dir=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Ends the test: status 1 after any failure.
finish() {
  if ((failures > 0)); then
    echo "$failures failure(s)" >&2
    exit 1
  fi
  echo "passed"
}

# run DIR ARG...: runs talvorik.exe in DIR with the arguments; $status is its
# exit status, $work/out and $work/err its standard output and error.
run() {
  local dir=$1
  shift
  (cd "$dir" && exec "$wine_run" "$exe" "$@") >"$work/out" 2>"$work/err"
  status=$?
}

# same_bytes EXPECTED ACTUAL WHAT: the two files hold the same bytes;
# otherwise the failure shows where they part, as characters.
same_bytes() {
  if [[ ! -f $2 ]]; then
    fail "$3: $2 is missing"
  elif ! cmp -s "$1" "$2"; then
    fail "$3: $2 is not $1 byte for byte: $(cmp "$1" "$2" 2>&1)"
    diff <(od -An -c -v "$1") <(od -An -c -v "$2") | head -n 12 >&2
  fi
}

# has_bytes FORMAT FILE WHAT: FILE holds exactly the bytes printf makes of
# FORMAT (a literal, such as 'Runtime error 002 at 0002:000B.\r\n').
has_bytes() {
  printf "$1" >"$work/expected"
  same_bytes "$work/expected" "$2" "$3"
}

# board FROM DIR: a copy of the board FROM (its talvorik.cfg and menus/)
# in DIR, with an empty screens/.
board() {
  mkdir -p "$2/menus" "$2/screens"
  cp "$1/talvorik.cfg" "$2/"
  cp "$1"/menus/* "$2/menus/"
}

# config_line DIR N VALUE: line N of DIR/talvorik.cfg becomes VALUE (its CR
# LF stays).
config_line() {
  local lines
  mapfile -t lines <"$1/talvorik.cfg"
  lines[$2 - 1]=$3$'\r'
  printf '%s\n' "${lines[@]}" >"$1/talvorik.cfg"
}

# tree DIR: every file under DIR with its checksum, for comparing a tree
# before and after a run.
tree() {
  (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}
