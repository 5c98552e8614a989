#!/usr/bin/env bash
# Names are bytes in the OEM code page, as DOS took them. Under wine (code
# page 437, Unix names in UTF-8) a byte 0x8E in a configured directory is
# "Ä" and 0x81 is "ü"; in Windows' ANSI code page they would be "Ž" and no
# character at all. A level typed as "Ä" reaches the screen names and the
# run record as the byte 0x8E, as DOS wrote it.
source "$(dirname "$0")/wine_support.sh"

dir=$work/board
board "$source_dir/examples" "$dir"
mv "$dir/menus" "$dir/mÄnus"
mkdir "$dir/scrüens"
config_line "$dir" 1 $'m\x8Enus\\'
config_line "$dir" 2 $'scr\x81ens\\'

run "$dir" talvorik.cfg Ä
((status == 0)) || fail "exit status $status: $(cat "$work/out")"
written=$(cd "$dir/scrüens" && ls -A | tr '\n' ' ')
[[ $written == "FILEÄ.BBS FILEÄ.CLR MAINÄ.BBS MAINÄ.CLR MSGÄ.BBS MSGÄ.CLR " ]] ||
  fail "scrüens/ holds [$written]"
has_bytes 'scr\201ens\\\r\n\216\r\nY\r\nY\r\nY\r\n' "$dir/TALV1.DAT" "the run record"
finish
