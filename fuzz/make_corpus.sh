#!/usr/bin/env bash
# Writes the seed corpora under fuzz/corpus/ from the bundled example and
# from the cases the unit tests use. Run it again after changing examples/;
# the fuzzers add their own finds to a working copy of the corpus, not here.
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=fuzz/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/fuzz_config "$corpus"/fuzz_definition_line "$corpus"/fuzz_run

# One byte given as a decimal number.
byte() { printf "\\x$(printf %02x "$1")"; }

# Lines joined with CR LF after every one.
crlf() { local line; for line in "$@"; do printf '%s\r\n' "$line"; done; }

# A definition line: key at column 4, description from column 6 ended by
# ",,", the level field at the level column (default 34) ended by ",".
defline() {
  local line="   $1 $2,,"
  local column=${4:-34}
  while ((${#line} < column - 1)); do line+=" "; done
  printf '%s%s,\r\n' "$line" "$3"
}

sample_config=(menus/ screens/ MAIN FILE MESSAGE
  "Main Menu" DOUBLE YELLOW LTBLUE LTCYAN WHITE GREY
  "File Area" SINGLE WHITE GREEN LTGREEN YELLOW BROWN
  "Message Base" NONE PINK RED CYAN LTCYAN BLUE
  N 1)

# --- configuration reader -------------------------------------------------
c=$corpus/fuzz_config
cp examples/talvorik.cfg "$c/example.cfg"
crlf "${sample_config[@]}" >"$c/sample.cfg"
printf '%s\n' "${sample_config[@]}" >"$c/lf_only.cfg"
printf '%s\r' "${sample_config[@]}" >"$c/cr_only.cfg"
crlf "${sample_config[@]:0:5}" >"$c/five_lines.cfg"
: >"$c/empty.cfg"
{ crlf "${sample_config[@]:0:9}"; printf '\x1a'; crlf "${sample_config[@]:9}"; } >"$c/eof_at_line_10.cfg"
{ crlf "${sample_config[@]:0:5}" "$(printf 'T%.0s' {1..80})" "${sample_config[@]:6}"; } >"$c/long_title.cfg"
{ crlf menus/ screens/ main "FILE " MESSAGE "${sample_config[@]:5:21}" "Yes" 7 extra lines; } >"$c/near_misses.cfg"
{ crlf "${sample_config[@]:0:8}" "RED  " "${sample_config[@]:9:17}" Y; printf 'tag'; } >"$c/blanks_no_last_end.cfg"

# --- definition lines and the number rule ---------------------------------
d=$corpus/fuzz_definition_line
n=0
while IFS= read -r -d $'\r' line; do
  line=${line#$'\n'}
  [[ -n $line ]] || continue
  n=$((n + 1))
  printf '%s' "$line" >"$d/example_$n"
done < <(cat examples/menus/SFMAIN.MNU examples/menus/SFFILE.MNU examples/menus/SFMSG.MNU)
i=0
for number in 12 +12 "  12" -3 '$1F' '-$10' '$FFFF' 32768 65536 2147483647 \
              -32769 '$000000001' 2147483648 '$100000000' "12 " 1.5 0x10 -- '$-10' \
              $'\t12' '$FFFFFFFF' 99999999999999999999; do
  i=$((i + 1))
  printf '%s' "$number" >"$d/number_$i"
done
printf '%33s125,' '' >"$d/level_aligned_for_main"
printf '%33s  25,' '' >"$d/level_leading_spaces"
printf '%30s,,,10,' '' | tr ' ' x >"$d/level_after_commas"
printf '   G ...  .. Goodbye,,' >"$d/description_dots"
printf '   G Files, new ones  ,,x,,' >"$d/description_comma"
printf '   K %s,,' "$(printf 'd%.0s' {1..250})" >"$d/description_longest"
printf 'abc' >"$d/short_line"

# --- whole runs ------------------------------------------------------------
# Layout: flags, level length and level, per menu a style, five colours and
# a title with its length, then the three definition files separated by
# "~~~~" (see fuzz_run.cc).
styles=(NONE SINGLE DOUBLE)
colors=(BLACK RED GREEN BROWN BLUE MAGNETA CYAN GREY PINK LTGREEN YELLOW LTBLUE PURPLE LTCYAN WHITE)
index_of() {
  local name=$1 i=0; shift
  for item in "$@"; do [[ $item == "$name" ]] && { echo $i; return; }; i=$((i + 1)); done
  echo 15  # an unknown name
}
# menu_block TITLE STYLE C1 C2 C3 C4 C5
menu_block() {
  byte "$(index_of "$2" "${styles[@]}")"
  local color
  for color in "$3" "$4" "$5" "$6" "$7"; do byte "$(index_of "$color" "${colors[@]}")"; done
  byte "${#1}"
  printf '%s' "$1"
}
# run_seed FLAGS LEVEL then the three definition files on standard input
# order: main, file, message files as arguments
run_seed() {
  byte "$1"; byte "${#2}"; printf '%s' "$2"
  menu_block "${sample_config[@]:5:7}"
  menu_block "${sample_config[@]:12:7}"
  menu_block "${sample_config[@]:19:7}"
  cat "$3"; printf '~~~~'; cat "$4"; printf '~~~~'; cat "$5"
}
r=$corpus/fuzz_run
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The bundled example with its own titles, styles and colours.
{
  byte 15; byte 2; printf 20
  menu_block "Riverside BBS  Main Menu" DOUBLE YELLOW LTBLUE LTCYAN WHITE GREY
  menu_block "File Libraries" SINGLE WHITE GREEN LTGREEN YELLOW BROWN
  menu_block "Message Centre" NONE PURPLE RED LTCYAN WHITE PURPLE
  cat examples/menus/SFMAIN.MNU; printf '~~~~'; cat examples/menus/SFFILE.MNU
  printf '~~~~'; cat examples/menus/SFMSG.MNU
} >"$r/example"

# The screen writer's golden cases.
{ defline F "File areas" 0; defline M "Message bases" 10; defline S "Sysop menu" 255
  defline D Doors 20; defline G Goodbye 0; } >"$tmp/styles_main"
{ defline L "List files" 5; defline D Download 20; defline U Upload 20; } >"$tmp/styles_file"
{ defline R "Read messages" 0 35; defline E "Enter a message" 10 35
  defline Q "Quit to main" 0 35; defline K "Kill a message" 100 35; } >"$tmp/styles_msg"
run_seed 7 20 "$tmp/styles_main" "$tmp/styles_file" "$tmp/styles_msg" >"$r/styles"

{ defline A One 0; defline B Two 0; defline C Three 0; defline X Hidden 99
  defline Y "Hidden too" 99; } >"$tmp/open_main"
{ defline X Hidden 30; defline Y "Hidden too" 21; } >"$tmp/open_file"
{ defline A "Alone in the left column" 1 35; defline X Hidden 50 35; } >"$tmp/open_msg"
run_seed 23 20 "$tmp/open_main" "$tmp/open_file" "$tmp/open_msg" >"$r/open_lines"

{ printf '   L %s,,                             0,\r\n' "$(printf 'l%.0s' {1..40})"
  defline r "Right column overflowing" 0
  printf '   A %s,,  0,\r\n' "$(printf 'a%.0s' {1..70})"; } >"$tmp/odd_main"
{ defline ' ' "Blank key" 0; printf '   K no double comma        0,\r\nab\r\n'
  printf '   Z ...  .. Dots go,,          0,'; } >"$tmp/odd_file"
{ printf '%300s\r\n' '' | tr ' ' x; defline N "After a long line" 0 35; printf '\x1a'
  defline Z "After byte 26" 0 35; } >"$tmp/odd_msg"
run_seed 39 20 "$tmp/odd_main" "$tmp/odd_file" "$tmp/odd_msg" >"$r/irregular"

{ defline Z "Level zero" 0; defline N Negative -5; defline H "Hex twenty" '$14'
  defline P Positive 1; printf '\r\n'; } >"$tmp/levels_main"
: >"$tmp/none"
run_seed 1 ABC "$tmp/levels_main" "$tmp/none" "$tmp/none" >"$r/level_ABC"
run_seed 9 -1 "$tmp/levels_main" "$tmp/none" "$tmp/none" >"$r/level_minus"
run_seed 65 '$14' "$tmp/levels_main" "$tmp/none" "$tmp/none" >"$r/level_hex"
run_seed 136 20 "$tmp/none" "$tmp/none" "$tmp/none" >"$r/near_misses_check_on"
run_seed 63 20 "$tmp/styles_main" "$tmp/styles_file" "$tmp/styles_msg" >"$r/styles_dot_dir_check_on"

echo "seeds: $(find "$corpus" -type f | wc -l) files, $(du -sh "$corpus" | cut -f1)"
