#!/usr/bin/env bash
# The zip that cpack makes of the Windows build holds exactly talvorik.exe
# and talvorik-refresh.exe (32-bit, needing no DLL beyond Windows' own),
# the example board, and README.TXT, LOGON.BAT and LICENSE.TXT as DOS
# texts: CR LF line ends, plain ASCII, at most 79 columns. README.TXT lists
# every exit status and every code location. Unpacked, its program writes
# the example's screens as the build's own talvorik.exe does, and
# LOGON.BAT logs the status of each run and ends with it. CPACK, BUILD_DIR
# and OBJDUMP come from the environment.
source "$(dirname "$0")/wine_support.sh"

top=talvorik-$TALVORIK_VERSION-windows-x86
(cd "$BUILD_DIR" && "$CPACK" --config CPackConfig.cmake -B "$work/cpack") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; finish; }
zip=$work/cpack/$top.zip
[[ -f $zip ]] || { fail "no $top.zip: $(ls "$work/cpack")"; finish; }

listed=$(cd "$work" && cmake -E tar tf "$zip" | sort | tr '\n' ' ')
expected="$top/LICENSE.TXT $top/LOGON.BAT $top/README.TXT $top/example/ $top/example/menus/ \
$top/example/menus/SFFILE.MNU $top/example/menus/SFMAIN.MNU $top/example/menus/SFMSG.MNU \
$top/example/screens/ $top/example/talvorik.cfg $top/talvorik-refresh.exe $top/talvorik.exe "
[[ $listed == "$expected" ]] || fail "the zip holds [$listed], expected [$expected]"

mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
unpacked=$work/unpacked/$top
for text in README.TXT LOGON.BAT LICENSE.TXT; do
  [[ -s $unpacked/$text ]] || fail "$text is empty"
  # Every line ends in CR before its LF, the empty ones too.
  lone=$(sed -n '/[^\r]$/p;/^$/p' "$unpacked/$text" | head -n 3)
  [[ -z $lone ]] || fail "$text has a line without CR: [$lone]"
  [[ $(tail -c 2 "$unpacked/$text" | od -An -c | tr -d ' ') == '\r\n' ]] ||
    fail "$text does not end with CR LF"
  odd=$(LC_ALL=C grep -n $'[^ -~\r]' "$unpacked/$text" | head -n 3)
  [[ -z $odd ]] || fail "$text holds a byte that is not printable ASCII: [$odd]"
  wide=$(tr -d '\r' <"$unpacked/$text" | awk 'length($0) > 79 { print NR ": " $0 }' | head -n 3)
  [[ -z $wide ]] || fail "$text has lines wider than 79 columns: [$wide]"
done

# README.TXT's tables: a few rows as they must read, then every status and
# every location, each read from the code apart from the build's reader.
readme=$unpacked/README.TXT
readme_text=$(<"$readme")
has_row() {
  local row
  printf -v row "$1"
  [[ $readme_text == *"$row"* ]] || fail "README.TXT lacks the row [$1]"
}
has_row '\r\n  2       a file to be read or appended to does not exist\r\n'
has_row '\r\n  101     the disk is full, '
has_row '\r\n  0003:0002   writing an entry to the colour screen\r\n'
has_row '\r\n  0002:000E   testing whether a selected line is the last of the definition\r\n              file\r\n'
numbers=$(sed -n '/The error numbers/,/^$/s/^inline constexpr int k[A-Za-z]* = \([0-9]*\);.*/\1/p' \
  "$source_dir/src/file/file.h")
[[ -n $numbers ]] || fail "no error numbers read from src/file/file.h"
for number in 0 1 $numbers 255; do
  grep -q "^  $number  *[^ ]" "$readme" || fail "README.TXT has no row for exit status $number"
done
locations=$(bash "$source_dir/tests/support/code_locations.sh" "$source_dir/src/stop/code_locations.h")
(($(wc -l <<<"$locations") > 40)) || fail "only [$locations] read from code_locations.h"
for location in $locations; do
  grep -q "^  $location   [^ ]" "$readme" || fail "README.TXT has no row for location $location"
done
for example_file in talvorik.cfg menus/SFMAIN.MNU menus/SFFILE.MNU menus/SFMSG.MNU; do
  same_bytes "$source_dir/examples/$example_file" "$unpacked/example/$example_file" "the zip's example"
done

for program in talvorik.exe talvorik-refresh.exe; do
  # PE32 for the Intel 80386, which 32-bit and 64-bit Windows both run: after
  # the signature "PE\0\0" (at the offset in bytes 60 to 63) the machine
  # 0x014c, and 24 bytes on the optional header's magic 0x010b (not PE32+'s
  # 0x020b).
  pe=$(od -An -t u4 -j 60 -N 4 "$unpacked/$program" | tr -d ' ')
  header=$(od -An -t x1 -v -j "$pe" -N 26 "$unpacked/$program" | tr -d ' \n')
  [[ ${header:0:12} == 504500004c01 && ${header:48:4} == 0b01 ]] ||
    fail "$program is not PE32 for the 80386: its header at $pe is [$header]"
  dlls=$("$OBJDUMP" -p "$unpacked/$program" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
  [[ $dlls == "KERNEL32.dll msvcrt.dll " ]] || fail "$program imports [$dlls]"
done

reference=$work/reference
board "$source_dir/examples" "$reference"
run "$reference" talvorik.cfg 20
((status == 0)) || fail "the build's own run ended with $status"
exe=$unpacked/talvorik.exe
run "$unpacked/example" talvorik.cfg 20
((status == 0)) || fail "the zip's run ended with $status: $(cat "$work/out")"
for screen in "$reference"/screens/*; do
  same_bytes "$screen" "$unpacked/example/screens/$(basename "$screen")" "the zip's run"
done

# LOGON.BAT beside the program in a board, called from another directory
# as the host's logon batch file calls it: a good run, a missing
# definition file (at another level, which the existing-screen check lets
# run) and no level. Each case: the arguments, then the status and word
# that it logs and ends with.
logon=$work/logon
board "$source_dir/examples" "$logon"
cp "$unpacked/talvorik.exe" "$unpacked/LOGON.BAT" "$logon/"
mv "$logon/talvorik.cfg" "$logon/TALVORIK.CFG"
cases=("20 3|0 ok" "10 2|2 failed" "|1 failed")
for case in "${cases[@]}"; do
  args=${case%|*}
  expected=${case#*|}
  [[ $expected == "2 failed" ]] && rm "$logon/menus/SFMSG.MNU"
  # shellcheck disable=SC2086
  (cd "$work" && exec "$wine_run" cmd /c "Z:${logon//\//\\}\\LOGON.BAT" $args) \
    >"$work/out" 2>"$work/err"
  status=$?
  ((status == ${expected% *})) || fail "LOGON.BAT $args ended with $status, expected ${expected% *}"
  [[ $expected == "2 failed" ]] &&
    has_bytes 'Runtime error 002 at 0002:000B.\r\n' "$work/out" "LOGON.BAT $args: the report"
  line=$(tail -n 1 "$logon/TALVORIK.LOG" 2>/dev/null)
  node_level="node ${args#* } level ${args% *}"
  [[ -z $args ]] && node_level="node  level "
  # wine's date and time: 12/31/2026 8:15 PM.
  [[ $line =~ ^[0-9]+/[0-9]+/[0-9]{4}\ [0-9]+:[0-9]{2}.*\ $node_level\ status\ $expected$'\r'$ ]] ||
    fail "LOGON.BAT $args logged [$line], expected [... $node_level status $expected]"
done
(($(wc -l <"$logon/TALVORIK.LOG") == ${#cases[@]})) ||
  fail "TALVORIK.LOG holds $(wc -l <"$logon/TALVORIK.LOG") lines for ${#cases[@]} runs"
[[ -f $logon/screens/MAIN20.CLR && -f $logon/TALV1.DAT ]] ||
  fail "LOGON.BAT's good run wrote no screens or run record in its own directory"
finish
