# System calls of a run (strace) and the bytes it wrote. Sourced by
# bench/run.sh; needs $work.

# calls DIR PROGRAM...: all system calls of a run in DIR (strace -f -c).
calls() {
  local dir=$1
  shift
  (cd "$dir" && strace -f -c -o "$work/calls.txt" "$@" >/dev/null 2>&1) || true
  awk '$NF == "total" { print $4 }' "$work/calls.txt"
}

# own_ops DIR PROGRAM...: the calls of a run that operate on the system's
# own files: the configuration, definition files, screens, run record, the
# temporary files they are written under (with the node that made them) and
# the names the existing-screen check looks up.
own_pattern='(talvorik\.cfg|\.MNU|\.CLR|\.BBS|\.DAT)(\.talvorik-[0-9]+(-[0-9]+)?(@[A-Za-z0-9._-]+(\+[0-9]+)?)?\.tmp)?[">]'
trace() {
  local dir=$1
  shift
  (cd "$dir" && strace -f -y -o "$work/trace.txt" "$@" >/dev/null 2>&1) || true
  grep -vE '^([0-9]+ +)?execve\(' "$work/trace.txt" >"$work/trace.own" || true
}
own_ops() { trace "$@"; grep -cE "$own_pattern" "$work/trace.own" || true; }
own_opens() { trace "$@"; grep -E "$own_pattern" "$work/trace.own" | grep -cE '^([0-9]+ +)?openat\(' || true; }
# own_renames DIR PROGRAM...: the files a run wrote whole (its renames).
own_renames() { trace "$@"; grep -cE '^([0-9]+ +)?rename\(' "$work/trace.own" || true; }
# io_files COUNT: that many files under $work/io for floor_io.
io_files() {
  local i names=()
  for ((i = 1; i <= $1; ++i)); do names+=("$work/io/$i"); done
  echo "${names[*]}"
}
# written_bytes DIR LEVEL: the bytes a run at LEVEL left in its files.
written_bytes() {
  local total=0 file
  for file in "$1"/screens/{MAIN,FILE,MSG}"$2".{CLR,BBS} "$1"/TALV*.DAT; do
    [[ -f $file ]] && total=$((total + $(wc -c <"$file")))
  done
  echo "$total"
}
