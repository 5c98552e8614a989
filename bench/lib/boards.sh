# Boards for the benchmark: configurations and definition files made to
# measure, written under $work. Sourced by bench/run.sh.

# config DIR CHECK MAIN FILE MESSAGE: a 28-line configuration in DIR.
config() {
  local dir=$1 check=$2
  printf '%s\r\n' menus/ screens/ "$3" "$4" "$5" \
    "Main Menu" DOUBLE YELLOW LTBLUE LTCYAN WHITE GREY \
    "File Area" SINGLE WHITE GREEN LTGREEN YELLOW BROWN \
    "Message Base" NONE PINK RED CYAN LTCYAN BLUE "$check" 1 >"$dir/talvorik.cfg"
}

# definitions FILE LINES LEVEL_COLUMN EVERY: LINES definition lines; every
# EVERY-th line has level 0, the others 200 (level 20 selects 1 in EVERY);
# EVERY 0 gives the first half level 0 and the second half level 10.
definitions() {
  awk -v lines="$2" -v column="$3" -v every="$4" 'BEGIN {
    width = column - 6
    for (i = 0; i < lines; ++i) {
      if (every == 0) level = (i < lines / 2) ? 0 : 10
      else level = (i % every == 0) ? 0 : 200
      printf "   %c %-*s%d,\r\n", 65 + i % 26, width, "Command " i ",,", level
    }
  }' >"$1"
}

# setup NAME LINES EVERY MENUS: a board with MENUS (1 or 3) menus of LINES
# lines each, the check off.
setup() {
  local dir=$work/$1
  mkdir -p "$dir/menus" "$dir/screens"
  if (($4 == 3)); then config "$dir" N MAIN FILE MESSAGE; else config "$dir" N MAIN - -; fi
  definitions "$dir/menus/SFMAIN.MNU" "$2" 34 "$3"
  definitions "$dir/menus/SFFILE.MNU" "$2" 34 "$3"
  definitions "$dir/menus/SFMSG.MNU" "$2" 35 "$3"
}
