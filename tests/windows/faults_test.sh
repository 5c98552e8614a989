#!/usr/bin/env bash
# Real faults that Windows gives a run, on the bundled example at level 20:
# each one ends talvorik.exe with the same report on standard output and
# the same exit status as on Linux, nothing on standard error, and the
# menus finished before the fault as a good run writes them.
source "$(dirname "$0")/wine_support.sh"

example=$source_dir/examples
reference=$work/reference
board "$example" "$reference"
run "$reference" talvorik.cfg 20
((status == 0)) || fail "the good run ended with $status: $(cat "$work/out")"

# The read-only attribute: wine takes it from the file's mode, which the
# system does not hold against root; as root the runs that need it go as
# nobody, in a wine prefix of nobody's own, with a copy of the program and
# their boards in a place every user may enter (made by the fixture test).
as_user=()
user_exe=$exe
user_wine_run=$wine_run
user_work=$work
if ((EUID == 0)); then
  user_work=$NOBODY_PLACE/faults
  rm -rf "$user_work"
  mkdir -p "$user_work"
  chmod 0755 "$user_work"
  user_exe=$user_work/talvorik.exe
  install -m 0755 "$exe" "$user_exe"
  user_wine_run=$NOBODY_PLACE/wine-run
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups
           env HOME="$user_work" TALVORIK_WINE_PREFIX="$NOBODY_PLACE/prefix")
fi
run_as_user() {
  local dir=$1
  shift
  chown -R nobody:nogroup "$dir" 2>/dev/null || true
  (cd "$dir" && exec "${as_user[@]}" "$user_wine_run" "$user_exe" "$@") >"$work/out" 2>"$work/err"
  status=$?
}

# Each case: its name, what it does to the board, the report, the menus
# whose screens the run finishes first, and how it runs.
no_file_menu() { rm "$1/menus/SFFILE.MNU"; }
no_menu_directory() { config_line "$1" 1 'nowhere\'; }
no_screen_directory() { config_line "$1" 2 'nowhere\'; }
no_config() { rm "$1/talvorik.cfg"; }
directory_at_colour_screen() { mkdir "$1/screens/MAIN20.CLR"; }
directory_at_plain_screen() { mkdir "$1/screens/FILE20.BBS"; }
directory_at_run_record() { mkdir "$1/TALV1.DAT"; }
read_only_run_record() { printf 'old\r\n' >"$1/TALV1.DAT" && chmod a-w "$1/TALV1.DAT"; }
read_only_plain_screen() { printf 'old\r\n' >"$1/screens/MSG20.BBS" && chmod a-w "$1/screens/MSG20.BBS"; }

cases=(
  # name                       report                              finished   runner
  "no_file_menu                Runtime error 002 at 0002:000B.     MAIN       run"
  "no_menu_directory           Runtime error 003 at 0002:000B.     -          run"
  "no_screen_directory         Runtime error 003 at 0002:0001.     -          run"
  "no_config                   Runtime error 002 at 0001:0001.     -          run"
  "directory_at_colour_screen  Runtime error 005 at 0002:0001.     -          run"
  "directory_at_plain_screen   Runtime error 005 at 0002:0006.     MAIN       run"
  "directory_at_run_record     Runtime error 005 at 0004:0001.     -          run"
  "read_only_run_record        Runtime error 005 at 0004:0001.     -          run_as_user"
  "read_only_plain_screen      Runtime error 005 at 0002:0006.     MAIN,FILE  run_as_user"
)
for row in "${cases[@]}"; do
  read -r name runtime error number at location finished runner <<<"$row"
  report="$runtime $error $number $at $location"
  dir=$work/$name
  [[ $runner == run_as_user ]] && dir=$user_work/$name
  board "$example" "$dir"
  "$name" "$dir"
  "$runner" "$dir" talvorik.cfg 20
  code=$((10#${number}))
  ((status == code)) || fail "$name: exit status $status, expected $code"
  has_bytes "$report\r\n" "$work/out" "$name: the report"
  [[ -s $work/err ]] && fail "$name: standard error: $(cat "$work/err")"
  [[ $finished == - ]] && continue
  for menu in ${finished//,/ }; do
    for screen in "$menu"20.CLR "$menu"20.BBS; do
      same_bytes "$reference/screens/$screen" "$dir/screens/$screen" "$name: $screen"
    done
  done
done
# A failed run leaves every screen it had not finished as it was, and no
# temporary file: with the old screens of all three menus in place (the
# check off, so that they do not end the run), a run without SFFILE.MNU
# replaces the main menu's screens and leaves the other two.
dir=$work/old_screens_kept
board "$example" "$dir"
config_line "$dir" 27 N
rm "$dir/menus/SFFILE.MNU"
for screen in MAIN20.CLR MAIN20.BBS FILE20.CLR FILE20.BBS MSG20.CLR MSG20.BBS; do
  printf 'old %s\r\n' "$screen" >"$dir/screens/$screen"
done
run "$dir" talvorik.cfg 20
((status == 2)) || fail "old screens: exit status $status"
has_bytes 'Runtime error 002 at 0002:000B.\r\n' "$work/out" "old screens: the report"
for screen in MAIN20.CLR MAIN20.BBS; do
  same_bytes "$reference/screens/$screen" "$dir/screens/$screen" "old screens: $screen"
done
for screen in FILE20.CLR FILE20.BBS MSG20.CLR MSG20.BBS; do
  has_bytes "old $screen\\r\\n" "$dir/screens/$screen" "old screens: $screen"
done
left=$(cd "$dir" && find . -name '*.talvorik-*.tmp')
[[ -z $left ]] || fail "old screens: temporary files left: $left"
finish
