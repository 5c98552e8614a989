#!/usr/bin/env bash
# The zip that cpack makes of the Windows build holds exactly talvorik.exe
# and talvorik-refresh.exe (32-bit, needing no DLL beyond Windows' own), the
# example board, README.TXT and LICENSE.TXT with CR LF line ends; unpacked, its program writes the
# example's screens as the build's own talvorik.exe does. CPACK, BUILD_DIR
# and OBJDUMP come from the environment.
source "$(dirname "$0")/wine_support.sh"

top=talvorik-$TALVORIK_VERSION-windows-x86
(cd "$BUILD_DIR" && "$CPACK" --config CPackConfig.cmake -B "$work/cpack") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; finish; }
zip=$work/cpack/$top.zip
[[ -f $zip ]] || { fail "no $top.zip: $(ls "$work/cpack")"; finish; }

listed=$(cd "$work" && cmake -E tar tf "$zip" | sort | tr '\n' ' ')
expected="$top/LICENSE.TXT $top/README.TXT $top/example/ $top/example/menus/ \
$top/example/menus/SFFILE.MNU $top/example/menus/SFMAIN.MNU $top/example/menus/SFMSG.MNU \
$top/example/screens/ $top/example/talvorik.cfg $top/talvorik-refresh.exe $top/talvorik.exe "
[[ $listed == "$expected" ]] || fail "the zip holds [$listed], expected [$expected]"

mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
unpacked=$work/unpacked/$top
for text in README.TXT LICENSE.TXT; do
  [[ -s $unpacked/$text ]] || fail "$text is empty"
  # Every line ends in CR before its LF, the empty ones too.
  lone=$(sed -n '/[^\r]$/p;/^$/p' "$unpacked/$text" | head -n 3)
  [[ -z $lone ]] || fail "$text has a line without CR: [$lone]"
  [[ $(tail -c 2 "$unpacked/$text" | od -An -c | tr -d ' ') == '\r\n' ]] ||
    fail "$text does not end with CR LF"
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
finish
