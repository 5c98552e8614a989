#!/usr/bin/env bash
# A board laid out as on a Windows host: C:\BBS with MENUS\ and SCREENS\,
# its configuration naming them by absolute Windows paths, the run started
# in C:\BBS (as after CD /D C:\BBS). The screens land in C:\BBS\SCREENS as
# the Linux build writes them, and the existing-screen check reads its
# directory list with Windows' rules: ";" between directories, a "\" added
# unless the directory ends in "\" or ":", an empty directory meaning the
# root of the current drive, a directory at the screen's name no hit.
source "$(dirname "$0")/wine_support.sh"

example=$source_dir/examples
reference=$work/reference
board "$example" "$reference"
run "$reference" talvorik.cfg 20
((status == 0)) || fail "the reference run ended with $status"

drive_c=$WINE_PREFIX_DIR/drive_c
bbs=$drive_c/BBS
# A fresh C:\BBS, with the menus and the configuration in Windows' form.
fresh_board() {
  rm -rf "$bbs" "$drive_c/MAIN20.CLR"
  mkdir -p "$bbs/MENUS" "$bbs/SCREENS" "$bbs/OLD"
  cp "$example"/menus/* "$bbs/MENUS/"
  cp "$example/talvorik.cfg" "$bbs/TALVORIK.CFG"
  config_line_of() { local lines; mapfile -t lines <"$bbs/TALVORIK.CFG"
    lines[$1 - 1]=$2$'\r'; printf '%s\n' "${lines[@]}" >"$bbs/TALVORIK.CFG"; }
  config_line_of 1 'C:\BBS\MENUS\'
  config_line_of 2 "$1"
}

# The screens, the run record, and a second run that the check ends.
fresh_board 'C:\BBS\SCREENS\'
run "$bbs" TALVORIK.CFG 20
((status == 0)) || fail "C:\\BBS: exit status $status: $(cat "$work/out")"
for screen in "$reference"/screens/*; do
  same_bytes "$screen" "$bbs/SCREENS/$(basename "$screen")" "C:\\BBS\\SCREENS"
done
has_bytes 'C:\\BBS\\SCREENS\\\r\n20\r\nY\r\nY\r\nY\r\n' "$bbs/TALV1.DAT" "C:\\BBS: the run record"
rm "$bbs/TALV1.DAT"
before=$(tree "$bbs")
run "$bbs" TALVORIK.CFG 20
((status == 0)) || fail "second run: exit status $status"
[[ $(tree "$bbs") == "$before" ]] || fail "second run: the check let the run write"

# The check's list, each case with what it places and whether it finds it.
# A hit ends the run with status 0 before the run record is written; a miss
# writes the record first.
cases=(
  # ScreenDir                    placed                      hit
  'C:\BBS\NEW\;C:\BBS\OLD         BBS/OLD/MAIN20.CLR          yes'
  'C:\BBS\NEW\;C:\BBS\OLD\        BBS/OLD/MAIN20.CLR          yes'
  'C:\BBS\NEW\;;C:\BBS\OLD        MAIN20.CLR                  yes'
  'C:\BBS\NEW\;C:\BBS\OLD         BBS/OLD/MAIN20.CLR/         no'
  'C:\BBS\NEW\;C:\BBS\OLD         BBS/OLD/MAIN20.BBS          no'
)
for row in "${cases[@]}"; do
  read -r screen_dir placed hit <<<"$row"
  fresh_board "$screen_dir"
  if [[ $placed == */ ]]; then mkdir -p "$drive_c/$placed"; else printf 'old\r\n' >"$drive_c/$placed"; fi
  run "$bbs" TALVORIK.CFG 20
  what="ScreenDir $screen_dir with $placed"
  if [[ $hit == yes ]]; then
    ((status == 0)) || fail "$what: exit status $status: $(cat "$work/out")"
    [[ -e $bbs/TALV1.DAT ]] && fail "$what: the check found nothing"
  else
    # A miss goes on to write the screens under the prefix "C:\BBS\NEW\;C:\BBS\OLD",
    # which holds a ":" after the first: no such path.
    [[ -e $bbs/TALV1.DAT ]] || fail "$what: the check found a screen"
  fi
done
finish
