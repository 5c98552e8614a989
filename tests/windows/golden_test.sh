#!/usr/bin/env bash
# Every golden board (tests/screens/golden) at every one of its levels:
# talvorik.exe writes exactly the screens the board expects, byte for byte,
# and nothing else in its screen directory. Each board runs twice: as it
# stands (directories "menus/" and "screens/") and with the directories in
# Windows' form ("menus\" and "screens\"), which must write the same files
# in the same places. A screen of an earlier run is replaced, not extended.
source "$(dirname "$0")/wine_support.sh"

golden=$source_dir/tests/screens/golden
for board_dir in "$golden"/*/; do
  board_name=$(basename "$board_dir")
  for level_dir in "$board_dir"at-*/; do
    level=$(basename "$level_dir")
    level=${level#at-}
    for form in posix windows; do
      case=$board_name-at-$level-$form
      dir=$work/$case
      board "$board_dir" "$dir"
      if [[ $form == windows ]]; then
        config_line "$dir" 1 'menus\'
        config_line "$dir" 2 'screens\'
      fi
      printf '%5000s' '' >"$dir/screens/MAIN$level.CLR"
      run "$dir" talvorik.cfg "$level"
      if ((status != 0)); then
        fail "$case: exit status $status: $(cat "$work/out" "$work/err")"
        continue
      fi
      [[ -s $work/out || -s $work/err ]] && fail "$case: output: $(cat "$work/out" "$work/err")"
      expected=$(cd "$level_dir" && ls -A)
      written=$(cd "$dir/screens" && ls -A)
      [[ $expected == "$written" ]] ||
        fail "$case: screens/ holds [${written//$'\n'/ }], expected [${expected//$'\n'/ }]"
      for screen in "$level_dir"*; do
        same_bytes "$screen" "$dir/screens/$(basename "$screen")" "$case"
      done
    done
  done
done
finish
