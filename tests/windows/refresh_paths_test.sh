#!/usr/bin/env bash
# talvorik-refresh.exe --check on boards whose ScreenDir is a Windows path,
# absolute (C:\TALVREF\SCREENS\) and relative (SCREENS\): the directory is
# read up to its last "\", so the levels in use are found from the screens
# there, an edited menu makes them stale (status 1, nothing changed), and
# the temporary files of other runs are told: one of this computer whose
# process is gone as removable, one of another computer as left alone,
# one of an older version's name (no node) only once it is an hour old.
# REFRESH_EXE comes from the environment.
source "$(dirname "$0")/wine_support.sh"

refresh() {
  (cd "$bbs" && exec "$wine_run" "$REFRESH_EXE" "$@") >"$work/out" 2>"$work/err"
  status=$?
}

drive_c=$WINE_PREFIX_DIR/drive_c
bbs=$drive_c/TALVREF
# No process has this id: wine gives its processes small ones (a far
# larger id is not told gone by wine at all).
gone_pid=999996
# The node the names tell: the computer name, which wine keeps in the
# prefix's registry (a program run for it, such as cmd, would outlive the
# test and change how wine starts the next ones).
node=$(sed -n 's/^"ComputerName"="\(.*\)"$/\1/p' "$WINE_PREFIX_DIR/system.reg" | head -n 1)
[[ -n $node ]] || fail "no computer name in $WINE_PREFIX_DIR/system.reg"

for screen_dir in 'C:\TALVREF\SCREENS\' 'SCREENS\'; do
  rm -rf "$bbs"
  board "$source_dir/examples" "$bbs"
  mv "$bbs/menus" "$bbs/MENUS"
  mv "$bbs/screens" "$bbs/SCREENS"
  config_line "$bbs" 1 'C:\TALVREF\MENUS\'
  config_line "$bbs" 2 "$screen_dir"
  refresh talvorik.cfg 0 20
  ((status == 0)) || fail "$screen_dir: the first refresh: status $status: $(cat "$work/err")"
  refresh --check talvorik.cfg
  ((status == 0)) || fail "$screen_dir: --check on current screens: status $status: $(cat "$work/out" "$work/err")"

  printf '99 Z Zebra corner,,               0,DOOR ZEBRA\r\n' >>"$bbs/MENUS/SFMAIN.MNU"
  printf 'part\r\n' >"$bbs/SCREENS/MAIN20.CLR.talvorik-$gone_pid@$node.tmp"
  printf 'part\r\n' >"$bbs/SCREENS/MAIN20.BBS.talvorik-$gone_pid@BBS2.tmp"
  printf 'part\r\n' >"$bbs/SCREENS/FILE20.CLR.talvorik-$gone_pid.tmp"
  touch -d '2 hours ago' "$bbs/SCREENS/FILE20.CLR.talvorik-$gone_pid.tmp"
  before=$(tree "$bbs")
  refresh --check talvorik.cfg
  ((status == 1)) || fail "$screen_dir: --check on stale screens: status $status: $(cat "$work/out" "$work/err")"
  [[ $(tree "$bbs") == "$before" ]] || fail "$screen_dir: --check changed the board"
  {
    printf '%sFILE20.CLR.talvorik-%s.tmp: would be removed (left by process %s on an unknown node, older than 60 minutes)\r\n' \
      "$screen_dir" "$gone_pid" "$gone_pid"
    printf '%sMAIN20.BBS.talvorik-%s@BBS2.tmp: left alone (left by process %s on another node, BBS2, younger than 60 minutes)\r\n' \
      "$screen_dir" "$gone_pid" "$gone_pid"
    printf '%sMAIN20.CLR.talvorik-%s@%s.tmp: would be removed (left by process %s, which is gone)\r\n' \
      "$screen_dir" "$gone_pid" "$node" "$gone_pid"
  } >"$work/expected_out"
  for level in 0 20; do
    printf '%sMAIN%s.%s: would be written (is stale)\r\n' "$screen_dir" "$level" CLR \
      "$screen_dir" "$level" BBS >>"$work/expected_out"
  done
  same_bytes "$work/expected_out" "$work/out" "$screen_dir: --check's report"
done
rm -rf "$bbs"
finish
