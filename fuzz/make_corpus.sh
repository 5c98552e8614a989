#!/usr/bin/env bash
# Writes the seed corpora under fuzz/corpus/ from the bundled example and
# from the cases the unit tests use. Run it again after changing examples/;
# the fuzzers add their own finds to a working copy of the corpus, not here.
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=fuzz/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/fuzz_config "$corpus"/fuzz_definition_line "$corpus"/fuzz_run "$corpus"/fuzz_terminal

# One byte given as a decimal number.
byte() { printf "\\x$(printf %02x "$1")"; }

# Lines joined with CR LF after every one.
crlf() { local line; for line in "$@"; do printf '%s\r\n' "$line"; done; }

# The sample configuration of the tests: the golden board "styles" uses it
# unchanged.
mapfile -t sample_config < <(tr -d '\r' <tests/screens/golden/styles/talvorik.cfg)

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
done < <(cat examples/menus/SFMAIN.MNU examples/menus/SFFILE.MNU examples/menus/SFMSG.MNU tests/screens/golden/*/menus/*.MNU)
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
r=$corpus/fuzz_run

# --- the terminal and the lint's screen checks -----------------------------
# Two bytes (the terminal's lines, the frame style) before a screen that is
# also a definition file: the golden screens, the example's definition
# files, and screens that scroll, wrap or carry control bytes.
terminal_seeds() {
  local t=$corpus/fuzz_terminal screen menu
  for screen in tests/screens/golden/*/at-*/*.CLR; do
    { byte 24; byte 2; cat "$screen"; } >"$t/golden_$(basename "$(dirname "$(dirname "$screen")")")_$(basename "$screen")"
  done
  for menu in examples/menus/*.MNU; do
    { byte 24; byte 6; cat "$menu"; } >"$t/example_$(basename "$menu")"
  done
  { byte 24; byte 2; for i in $(seq 1 40); do printf '   A Entry %s,,                 %s,\r\n' "$i" "$i"; done; } >"$t/forty_entries"
  { byte 24; byte 1; printf '   A %s0,wwwww,,\r\n   B Beta,,                        0,\r\n' "$(printf 'w%.0s' {1..28})"; } >"$t/column_80"
  { byte 5; byte 2; printf '   T Ta\tb\bs\x1bc,,                 0,\r\n   E \x1b[2J\x1b[7m\x00,,    0,\r\n'; } >"$t/controls"
}

# The golden cases (tests/screens/golden/<board>/: talvorik.cfg, menus/ and
# at-<level>/ for each level its screens are kept for), from their files.
# board_seed BOARD LEVEL [FLAGS]: FLAGS adds bits to the board's own (its
# menus on, its check), e.g. another screen directory.
config_line() { sed -n "${2}p" "$1" | tr -d '\r'; }
board_seed() {
  local board=$1 level=$2 extra=${3:-0} cfg=$1/talvorik.cfg flags=0 menu i
  local keywords=(MAIN FILE MESSAGE)
  for i in 0 1 2; do
    [[ $(config_line "$cfg" $((i + 3))) == "${keywords[i]}" ]] && flags=$((flags | 1 << i))
  done
  [[ $(config_line "$cfg" 27) == Y ]] && flags=$((flags | 8))
  byte $((flags | extra)); byte "${#level}"; printf '%s' "$level"
  for i in 0 1 2; do
    local first=$((6 + 7 * i)) block=()
    for ((line = first; line < first + 7; line++)); do block+=("$(config_line "$cfg" $line)"); done
    menu_block "${block[@]}"
  done
  local separator=""
  for menu in SFMAIN.MNU SFFILE.MNU SFMSG.MNU; do
    printf '%s' "$separator"; separator='~~~~'
    if [[ -f $board/menus/$menu ]]; then cat "$board/menus/$menu"; fi
  done
}
# The bundled example with its own titles, styles, colours and check.
board_seed examples 20 >"$r/example"
golden=tests/screens/golden
for board in "$golden"/*/; do
  board=${board%/}
  for at in "$board"/at-*/; do
    at=${at%/}
    level=${at##*/at-}
    board_seed "$board" "$level" >"$r/$(basename "$board")_at_$level"
  done
  # The same board in another screen directory ("" and "screens/;elsewhere").
  board_seed "$board" 20 16 >"$r/$(basename "$board")_no_screen_dir"
done
board_seed "$golden/styles" 20 $((8 | 32 | 16)) >"$r/styles_dot_dir_check_on"
board_seed "$golden/levels" 20 136 >"$r/near_misses_check_on"

terminal_seeds

echo "seeds: $(find "$corpus" -type f | wc -l) files, $(du -sh "$corpus" | cut -f1)"
