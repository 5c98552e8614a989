// The checks of the menu definition files, through the built tool on
// small boards.

#include <filesystem>
#include <string>
#include <vector>

#include "lint/lint_run.h"
#include "lint/definition_checks.h"
#include "lint/lint_records.h"

using namespace talvorik::lint;

// --- Menu definition files --------------------------------------------------

TEST(LintDefinitions, LineFindings) {
  // The ending shared by the findings for an absent level field, for a field that is not a number,
  // and for empty or blank lines: in these cases the level counts as 0. Findings where digits were
  // read, such as 5 instead of 255, end differently because they name the level read. The two
  // cases of a description too long for its column spell these same words out themselves, so a
  // change of wording has to be made there too.
  const std::string everywhere = "the level is 0, so the entry is shown at every level from 0 up";
  // Built by hand because DefinitionLineText puts ",," after the description, and this line must
  // have none.
  std::string no_pair = "   B No pair here";
  // Columns count from 1, so a string of 33 bytes puts the next byte in column 34, where the main
  // menu's level is read. The text here is 17 bytes long, so 16 blanks are added. With fewer or
  // more, the level would stand off its column and the case would report a second finding.
  no_pair.resize(33, ' ');
  // A good level field, so that the absent ",," is the one thing to report. The field ends at the
  // comma, and the X after it must not disturb the number 5.
  no_pair += "5,X";
  // Here the ",," is present, but only dots and blanks stand between column 6 and it. That gives a
  // finding of its own, worded differently from the one for a line with no ",," at all.
  std::string dots = "   C . .. ,,";
  dots.resize(33, ' ');
  // Level 5 lands in column 34, since the string was padded to 33 bytes first. The line therefore
  // has a valid level, and the case expects the finding about the description alone.
  dots += "5,";
  const std::string alpha = DefinitionLineText('A', "Alpha", "0");
  // One row per file content. A row replaces a single definition file of an otherwise clean board,
  // so every line the tool prints must come from the row's bytes. Rows are filled in by position,
  // so the order of these four members has to match the braces below.
  const struct {
    // Printed with each failed expectation. The loop runs all rows in one test, so this text is
    // the only way to tell which row failed, and it should be unique.
    const char* name;
    // A pointer to member rather than a file name: the loop assigns through it to one string of
    // the board. The choice also decides which column the level is expected in. In the message
    // menu it is column 35, in the other two column 34, so "125" written from column 34 is read as
    // 25 in the message menu but is correct in the main menu, where the row expects no finding.
    std::string Board::*menu;  // the definition file that holds the lines
    // The whole file, byte for byte. CrLfLines ends each line with CR LF; rows about other line
    // ends, byte 26 or a byte-order mark add those bytes outside it. Hex escapes take in every hex
    // digit that follows, so "Al\x1apha" works only because p is not one. Tab example: "   A
    // Alpha,," is 12 bytes, so three tabs and a blank put "20" in column 17 for the generator,
    // while tab stops of 8 carry an editor to column 32, and the blank then leaves "20" in column
    // 34.
    std::string bytes;
    // The complete expected output in the order printed; an empty list means the file must pass.
    // One cause can yield several entries, and all must be listed: ESC [5m is four bytes that take
    // no room on the screen, so the frame side is also told to stand in column 69 instead of 73.
    // Level example: "255" from column 32 has its last digit in column 34, so 5 is read. Wrap
    // example: 40000 - 65536 = -25536. Length example: 26 bytes from column 6 end in column 31,
    // the ",," takes 32 and 33, and the level starts in 34.
    std::vector<std::string> findings;
  } cases[] = {
      {"no ,,",
       &Board::main_menu,
       CrLfLines({alpha, no_pair}),
       {"menus/SFMAIN.MNU:2: warning: no \",,\" on this line, so the entry's description "
        "is empty"}},
      {"only dots before ,,",
       &Board::main_menu,
       CrLfLines({dots}),
       {"menus/SFMAIN.MNU:1: warning: the entry's description is empty: only blanks and "
        "dots stand before its \",,\""}},
      {"level not a number",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('D', "Delta", "2 5")}),
       {"menus/SFMAIN.MNU:1: warning: level field \"2 5\" is not a number: " + everywhere}},
      {"comma at the level column",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('E', "Echo", "")}),
       {"menus/SFMAIN.MNU:1: warning: no level field (from column 34 up to a \",\"): " +
        everywhere}},
      {"line ends before the level column",
       &Board::main_menu,
       CrLfLines({"   G Gamma,,"}),
       {"menus/SFMAIN.MNU:1: warning: no level field (from column 34 up to a \",\"): " +
        everywhere}},
      {"message level at column 34",
       &Board::message_menu,
       CrLfLines({DefinitionLineText('M', "Mail", "125", 34)}),
       {"menus/SFMSG.MNU:1: warning: level field starts in column 34, one column left of "
        "column 35: the level is read as 25, not 125, so \"Mail\" is shown from level 25 up"}},
      {"message level of one digit at column 34",
       &Board::message_menu,
       CrLfLines({DefinitionLineText('M', "Mail", "5", 34)}),
       {"menus/SFMSG.MNU:1: warning: level field starts in column 34, one column left of "
        "column 35: the level is read as 0, not 5, so \"Mail\" is shown from level 0 up"}},
      {"message level at column 34 read the same",
       &Board::message_menu,
       CrLfLines({DefinitionLineText('M', "Mail", "+5", 34)}),
       {}},
      {"main level at column 34",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('M', "Mail", "125", 34)}),
       {}},
      {"line over 255 bytes",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('L', "Long", "0") + std::string(270, 'x')}),
       {"menus/SFMAIN.MNU:1: warning: line is 305 bytes long: only its first 255 are "
        "read"}},
      {"lone LF",
       &Board::main_menu,
       alpha + "\n" + CrLfLines({DefinitionLineText('B', "Beta", "10")}),
       {"menus/SFMAIN.MNU:1: warning: lone LF line end (Unix style): lines end only at CR, "
        "so the text after it belongs to this line: convert the file to CR LF line ends with "
        "unix2dos menus/SFMAIN.MNU (Debian package dos2unix) or LC_ALL=C sed -i 's/\\r\\?$/\\r/' menus/SFMAIN.MNU"}},
      // What the LF makes of its line (here a line past 255 bytes without a
      // level field) follows from it and is not told.
      {"lone LF joining a long line",
       &Board::main_menu,
       alpha + "\n" + CrLfLines({std::string(300, 'x')}),
       {"menus/SFMAIN.MNU:1: warning: lone LF line end (Unix style): lines end only at CR, "
        "so the text after it belongs to this line: convert the file to CR LF line ends with "
        "unix2dos menus/SFMAIN.MNU (Debian package dos2unix) or LC_ALL=C sed -i 's/\\r\\?$/\\r/' menus/SFMAIN.MNU"}},

      // Tabs: one column to the generator, up to the next tab stop in an
      // editor.
      {"tab before a level that an editor shows in its column",
       &Board::main_menu,
       CrLfLines({"   A Alpha,,\t\t\t 20,"}),
       {"menus/SFMAIN.MNU:1: warning: tab in column 13: the generator counts a tab as one "
        "column, while an editor moves it on to the next tab stop, so the level \"20\" that "
        "the editor shows in column 34 is not where the generator reads it (no level field "
        "there): the level is read as 0, not 20, so \"Alpha\" is shown from level 0 up; put "
        "blanks instead of tabs (expand -t 8 does it for a whole file)"}},
      {"tab that moves the level onto other digits",
       &Board::main_menu,
       CrLfLines({"   A Alpha,,\t\t\t 20,                    5,"}),
       {"menus/SFMAIN.MNU:1: warning: tab in column 13: the generator counts a tab as one "
        "column, while an editor moves it on to the next tab stop, so the level \"20\" that "
        "the editor shows in column 34 is not where the generator reads it (it reads \"      5\"): "
        "the level is read as 5, not 20, so \"Alpha\" is shown from level 5 up; put blanks "
        "instead of tabs (expand -t 8 does it for a whole file)"}},
      {"tab after the level column", &Board::main_menu, CrLfLines({alpha + "\tnote"}), {}},

      // A byte-order mark before the first line.
      {"UTF-8 byte-order mark",
       &Board::main_menu,
       "\xEF\xBB\xBF" + CrLfLines({alpha}),
       {"menus/SFMAIN.MNU:1: warning: the file begins with a UTF-8 byte-order mark "
        "(\\xEF\\xBB\\xBF, which Notepad writes at the start of a UTF-8 file): the "
        "generator reads it as the first 3 bytes of line 1, so the key, description and "
        "level of this entry stand 3 columns right of where an editor shows them; save the "
        "file without it, for example with unix2dos -r menus/SFMAIN.MNU (Debian package dos2unix) or LC_ALL=C sed -i '1s/^\\xEF\\xBB\\xBF//; s/\\r\\?$/\\r/' menus/SFMAIN.MNU"}},

      // Lines after a byte 26 are never read.
      {"entries after a byte 26",
       &Board::file_menu,
       CrLfLines({alpha}) + "\x1a" +
           CrLfLines({DefinitionLineText('X', "Extra", "5"), "", DefinitionLineText('Y', "Why", "0")}),
       {"menus/SFFILE.MNU:2: warning: byte 26 (end of text) in column 1: the generator reads "
        "nothing after it, so the 2 lines after it never show (the first: the entry \"X "
        "Extra\" of level 5); an entry added with printf >> or cat >> lands there. Remove the "
        "byte 26: LC_ALL=C sed -i 's/\\x1A//g' menus/SFFILE.MNU"}},
      {"a byte 26 inside a line",
       &Board::file_menu,
       "   A Al\x1apha,,\r\n" + CrLfLines({alpha}),
       {"menus/SFFILE.MNU:1: warning: no \",,\" on this line, so the entry's description "
        "is empty",
        "menus/SFFILE.MNU:1: warning: no level field (from column 34 up to a \",\"): " +
            everywhere,
        "menus/SFFILE.MNU:1: warning: byte 26 (end of text) in column 8: the generator reads "
        "nothing after it, so the 2 lines after it never show (the first: the rest of this "
        "line, \"pha,,\"); an entry added with printf >> or cat >> lands there. Remove the "
        "byte 26: LC_ALL=C sed -i 's/\\x1A//g' menus/SFFILE.MNU"}},
      {"only a line end after a byte 26", &Board::file_menu, CrLfLines({alpha}) + "\x1a\r\n  \r\n", {}},
      {"empty last line",
       &Board::main_menu,
       CrLfLines({alpha, ""}),
       {"menus/SFMAIN.MNU:2: warning: empty line: the generator reads it as an entry "
        "without key or description; " +
        everywhere}},
      {"blank line",
       &Board::main_menu,
       CrLfLines({"   ", alpha}),
       {"menus/SFMAIN.MNU:1: warning: blank line: the generator reads it as an entry "
        "without key or description; " +
        everywhere}},
      // A line that ends before the key's column has no key.
      {"a line of three bytes",
       &Board::main_menu,
       CrLfLines({"  x"}),
       {"menus/SFMAIN.MNU:1: warning: no \",,\" on this line, so the entry's description "
        "is empty",
        "menus/SFMAIN.MNU:1: warning: no level field (from column 34 up to a \",\"): " +
            everywhere}},
      // A level field written from column 1: nothing stands before it.
      {"255 from column 1",
       &Board::main_menu,
       CrLfLines({std::string(31, '0') + "255,"}),
       {"menus/SFMAIN.MNU:1: warning: no \",,\" on this line, so the entry's description "
        "is empty",
        "menus/SFMAIN.MNU:1: warning: level field starts in column 1, 33 columns left of "
        "column 34: the level is read as 5, not 255, so the entry is shown from level 5 up"}},
      // Level fields written left of the level column, read otherwise.
      {"255 from column 32",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('E', "Edit user records", "255", 32)}),
       {"menus/SFMAIN.MNU:1: warning: level field starts in column 32, two columns left of "
        "column 34: the level is read as 5, not 255, so \"Edit user records\" is shown from "
        "level 5 up"}},
      {"100 from column 33",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('E', "Edit user records", "100", 33)}),
       {"menus/SFMAIN.MNU:1: warning: level field starts in column 33, one column left of "
        "column 34: the level is read as 0, not 100, so \"Edit user records\" is shown from "
        "level 0 up"}},
      {"file menu, 255 from column 32",
       &Board::file_menu,
       CrLfLines({alpha, DefinitionLineText('E', "Edit file entries", "255", 32)}),
       {"menus/SFFILE.MNU:2: warning: level field starts in column 32, two columns left of "
        "column 34: the level is read as 5, not 255, so \"Edit file entries\" is shown from "
        "level 5 up"}},
      {"file menu, 100 from column 33",
       &Board::file_menu,
       CrLfLines({DefinitionLineText('E', "Edit file entries", "100", 33)}),
       {"menus/SFFILE.MNU:1: warning: level field starts in column 33, one column left of "
        "column 34: the level is read as 0, not 100, so \"Edit file entries\" is shown from "
        "level 0 up"}},
      {"level ending just before the level column",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('E', "Edit", "5", 33)}),
       {"menus/SFMAIN.MNU:1: warning: level field starts in column 33, one column left of "
        "column 34: the level is read as 0, not 5, so \"Edit\" is shown from level 0 up"}},
      {"early level read higher than written",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('E', "Edit", "-10", 32)}),
       {"menus/SFMAIN.MNU:1: warning: level field starts in column 32, two columns left of "
        "column 34: the level is read as 0, not -10, so \"Edit\" is shown only from level 0 "
        "up"}},

      // Levels outside the 16-bit range wrap.
      {"decimal level that wraps",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('W', "Wrap", "40000")}),
       {"menus/SFMAIN.MNU:1: warning: level field \"40000\" is outside -32768 to 32767: the "
        "number rule wraps it to -25536, so \"Wrap\" is shown from level -25536 up"}},
      {"hexadecimal level that wraps",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('W', "Wrap", "$FFFF")}),
       {"menus/SFMAIN.MNU:1: warning: level field \"$FFFF\" (65535) is outside -32768 to "
        "32767: the number rule wraps it to -1, so \"Wrap\" is shown from level -1 up"}},

      // A line without its three-column prefix, or with bytes lost at its
      // start: column 4 is the key whatever stands there.
      {"key in column 1",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('G', "Global message scan", "20").substr(3)}),
       {"menus/SFMAIN.MNU:1: warning: the key column (column 4) holds \"l\", inside the word "
        "\"Global\", so the screen shows \"<l>.. bal message scan\": a definition line holds "
        "its key in column 4, after a prefix of three columns (blanks or a number such as "
        "\"01 \"), a blank in column 5 and the description from column 6; the key stands in "
        "column 1, so the line needs 3 columns more in front: sed -i '1s/^/   /' "
        "menus/SFMAIN.MNU moves it, its level field with it",
        "menus/SFMAIN.MNU:1: warning: no level field (from column 34 up to a \",\"): " +
            everywhere + " (the line stands off its place, as told above: moving it moves its "
                         "level field too)"}},
      {"two blanks of the prefix lost",
       &Board::main_menu,
       CrLfLines({alpha, "3" + DefinitionLineText('B', "Bulletins", "0").substr(2)}),
       {"menus/SFMAIN.MNU:2: warning: the key column (column 4) holds a blank, so the screen "
        "shows \"< >.. ulletins\": a definition line holds its key in column 4, after a "
        "prefix of three columns (blanks or a number such as \"01 \"), a blank in column 5 "
        "and the description from column 6; the key stands in column 3, so the line needs 1 "
        "column more in front: sed -i '2s/^/ /' menus/SFMAIN.MNU moves it, its level field "
        "with it",
        "menus/SFMAIN.MNU:2: warning: no level field (from column 34 up to a \",\"): " +
            everywhere + " (the line stands off its place, as told above: moving it moves its "
                         "level field too)"}},
      {"one blank too many",
       &Board::main_menu,
       CrLfLines({" " + DefinitionLineText('B', "Bulletins", "0", 33)}),
       {"menus/SFMAIN.MNU:1: warning: the key column (column 4) holds a blank, so the screen "
        "shows \"< >.. Bulletins\": a definition line holds its key in column 4, after a "
        "prefix of three columns (blanks or a number such as \"01 \"), a blank in column 5 "
        "and the description from column 6; the key stands in column 5, so the line has 1 "
        "column too many in front: sed -i '1s/^.//' menus/SFMAIN.MNU moves it, its level "
        "field with it"}},
      {"no key at all",
       &Board::main_menu,
       CrLfLines({"   Bulletins,," + std::string(19, ' ') + "0,"}),
       {"menus/SFMAIN.MNU:1: warning: the key column (column 4) holds \"B\", inside the word "
        "\"Bulletins\", so the screen shows \"<B>.. lletins\": a definition line holds its "
        "key in column 4, after a prefix of three columns (blanks or a number such as "
        "\"01 \"), a blank in column 5 and the description from column 6"}},
      // sed counts lines by LF, so after a line holding one it is given no
      // line number.
      {"key column after an LF",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('L', "Line\nfeed", "0"),
                  DefinitionLineText('G', "Global scan", "0").substr(3)}),
       {"menus/SFMAIN.MNU:1: warning: description holds LF (\\x0A) in column 10, which "
        "reaches the caller's terminal raw: it moves the cursor down a line, so what follows "
        "it stands a line lower",
        "menus/SFMAIN.MNU:1: warning: from level 0 up this entry's screen line (line 4 of the "
        "main menu's screen) takes 2 lines of the terminal: moved by LF (\\x0A) in the "
        "description of line 1",
        "menus/SFMAIN.MNU:2: warning: the key column (column 4) holds \"l\", inside the word "
        "\"Global\", so the screen shows \"<l>.. bal scan\": a definition line holds its "
        "key in column 4, after a prefix of three columns (blanks or a number such as "
        "\"01 \"), a blank in column 5 and the description from column 6; the key stands in "
        "column 1, so the line needs 3 columns more in front",
        "menus/SFMAIN.MNU:2: warning: no level field (from column 34 up to a \",\"): " +
            everywhere + " (the line stands off its place, as told above: moving it moves its "
                         "level field too)"}},

      // A description that runs into the level column is the cause of the
      // level read from it.
      {"description into the level column",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('G', "Global message scan (all areas", "20")}),
       {"menus/SFMAIN.MNU:1: warning: description \"Global message scan (all areas\" is too "
        "long for its column: its \",,\" stands in columns 36 and 37, so the level is read "
        "from \"as\", which is not a number: the level is 0, so the entry is shown at every "
        "level from 0 up; a description from column 6 may take at most 26 bytes, so that "
        "\",,\" ends in column 33 and the level starts in column 34: shorten it"}},
      {"UTF-8 that pushes the level field out",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('C', "Caf\xC3\xA9 and a rather long bar", "20")}),
       {"menus/SFMAIN.MNU:1: warning: description holds the UTF-8 bytes \\xC3\\xA9 (U+00E9) "
        "in column 9, which a code page 437 terminal shows as 2 characters: convert the file "
        "with \"iconv -f UTF-8 -t CP437\", which writes it as \\x82",
        "menus/SFMAIN.MNU:1: warning: description \"Caf\\xC3\\xA9 and a rather long bar\" is "
        "too long for its column: its \",,\" stands in columns 33 and 34, so no level field "
        "is left: the level is 0, so the entry is shown at every level from 0 up; a "
        "description from column 6 may take at most 26 bytes, so that \",,\" ends in column "
        "33 and the level starts in column 34: as an editor shows it, in 26 columns, it fits, "
        "but its UTF-8 bytes (told on this line) make it 27 bytes long; converting the file "
        "to code page 437 mends both"}},
      {"description of 26 bytes", &Board::main_menu,
       CrLfLines({DefinitionLineText('E', std::string(26, 'e'), "5")}), {}},

      // Bytes the caller's terminal shows otherwise, or obeys.
      {"UTF-8 in a description",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('C', "Caf\xC3\xA9 bar", "0")}),
       {"menus/SFMAIN.MNU:1: warning: description holds the UTF-8 bytes \\xC3\\xA9 (U+00E9) "
        "in column 9, which a code page 437 terminal shows as 2 characters: convert the file "
        "with \"iconv -f UTF-8 -t CP437\", which writes it as \\x82"}},
      {"UTF-8 that code page 437 lacks",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('C', "Caf\xC3\xA9 \xE2\x80\x94 bar", "0")}),
       {"menus/SFMAIN.MNU:1: warning: description holds the UTF-8 bytes \\xC3\\xA9 (U+00E9) "
        "in column 9 (the first of 2 UTF-8 characters), which a code page 437 terminal shows "
        "as 2 characters: \"iconv -f UTF-8 -t CP437\" writes it as \\x82, but code page 437 "
        "has no \\xE2\\x80\\x94 (U+2014) in column 12: replace that first"}},
      {"ESC in a description",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('F', "\x1B[5mFlash", "0")}),
       {"menus/SFMAIN.MNU:1: warning: description holds ESC (\\x1B) in column 6, which "
        "reaches the caller's terminal raw: it starts an escape sequence that the terminal "
        "obeys, so the bytes after it can move the cursor, change colours or clear the "
        "screen",
        "menus/SFMAIN.MNU:1: warning: from level 0 up the right frame side of this entry's "
        "screen line (line 4 of the main menu's screen) stands in column 69, not in column "
        "73: moved by ESC (\\x1B) in the description of line 1"}},

      // An LF inside a description is a byte of it, which the terminal
      // obeys, not a line end: unix2dos would split the entry in two.
      {"LF inside a description",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('L', "Line\nfeed", "0")}),
       {"menus/SFMAIN.MNU:1: warning: description holds LF (\\x0A) in column 10, which "
        "reaches the caller's terminal raw: it moves the cursor down a line, so what follows "
        "it stands a line lower",
        "menus/SFMAIN.MNU:1: warning: from level 0 up this entry's screen line (line 4 of the "
        "main menu's screen) takes 2 lines of the terminal: moved by LF (\\x0A) in the "
        "description of line 1"}},
      // An LF after the level field, or before the next line's key, ends a
      // line saved on Unix.
      {"LF after the level field",
       &Board::main_menu,
       DefinitionLineText('A', "Alpha", "0") + "\n" + CrLfLines({DefinitionLineText('B', "Beta", "0")}),
       {"menus/SFMAIN.MNU:1: warning: lone LF line end (Unix style): lines end only at CR, "
        "so the text after it belongs to this line: convert the file to CR LF line ends with "
        "unix2dos menus/SFMAIN.MNU (Debian package dos2unix) or LC_ALL=C sed -i 's/\\r\\?$/\\r/' menus/SFMAIN.MNU"}},
      {"LF before the next line's key",
       &Board::main_menu,
       "   A Alpha\n" + CrLfLines({DefinitionLineText('B', "Beta", "0")}),
       {"menus/SFMAIN.MNU:1: warning: lone LF line end (Unix style): lines end only at CR, "
        "so the text after it belongs to this line: convert the file to CR LF line ends with "
        "unix2dos menus/SFMAIN.MNU (Debian package dos2unix) or LC_ALL=C sed -i 's/\\r\\?$/\\r/' menus/SFMAIN.MNU"}},
      {"BEL and TAB in a description",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('R', "..Ring\x07\x09", "0")}),
       {"menus/SFMAIN.MNU:1: warning: description holds BEL (\\x07) in column 12 (the first "
        "of 2 control bytes), which reaches the caller's terminal raw: it rings the caller's "
        "bell",
        "menus/SFMAIN.MNU:1: warning: from level 0 up the right frame side of this entry's "
        "screen line (line 4 of the main menu's screen) stands in column 77, not in column "
        "73: moved by TAB (\\x09) in the description of line 1"}},
      {"UTF-8 key",
       &Board::main_menu,
       CrLfLines({"   \xC3\xA9" + DefinitionLineText('X', "Key", "0").substr(5)}),
       {"menus/SFMAIN.MNU:1: warning: key \\xC3 in column 4 begins the UTF-8 bytes "
        "\\xC3\\xA9 (U+00E9): a key is one byte, so the screens show only \\xC3, as a code "
        "page 437 character the caller cannot type: convert the file with \"iconv -f UTF-8 -t "
        "CP437\", which writes it as \\x82"}},
      {"control key",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('\x0C', "Form", "0")}),
       {"menus/SFMAIN.MNU:1: warning: key holds FF (\\x0C) in column 4, which reaches the "
        "caller's terminal raw: it clears the caller's screen on most BBS terminals",
        "menus/SFMAIN.MNU:1: warning: from level 0 up this entry's screen line (line 4 of the "
        "main menu's screen) takes 2 lines of the terminal: moved by FF (\\x0C) in the key of "
        "line 1"}},
      {"byte 26 after the last line", &Board::main_menu, CrLfLines({alpha}) + "\x1a", {}},
      {"no line end after the last line", &Board::main_menu, alpha, {}},
  };
  // The expectations inside are all of the EXPECT kind, so a failing row does not stop the rows
  // after it, and one run shows every row that a changed message affects.
  for (const auto& c : cases) {
    // A new directory for each row, so that no file written for an earlier row can add to or hide
    // a finding of this one.
    TempDir dir;
    // The board is also made anew on each pass. Were it shared, the definition file changed by one
    // row would still be changed when a later row replaces a different one, and its findings would
    // show up there.
    Board board = CleanBoard();
    // Member access binds tighter than .*, so this reads as board.*(c.menu) and needs no brackets.
    // The assignment has to come before Write, which puts the board's files on disk for the tool
    // to read.
    board.*c.menu = c.bytes;
    board.Write(dir.path());
    // The run is given the directory and a bare configuration name. The findings name files as
    // menus/SFMAIN.MNU, without the temporary directory, which is what lets the expected texts be
    // constants.
    const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
    // Every finding in the table is a warning, and a single warning is enough for status 1. Status
    // 0 is expected only where the list is empty.
    EXPECT_EQ(c.findings.empty() ? 0 : 1, result.status) << c.name;
    // The whole output is compared, not searched, so a surplus finding, a different order or one
    // changed character fails the row. This is also what checks the silences: after a lone LF that
    // joins 300 more bytes to a line, neither the length nor the absent level may be reported.
    EXPECT_TRUE(SameBytes(Findings(c.findings), result.out)) << c.name;
    // Findings belong on standard output. Anything on the error stream fails the row, even if the
    // findings themselves are right.
    EXPECT_EQ("", result.err) << c.name;
  }
}

// The bundled example's SFFILE.MNU ends with a byte 26, as DOS editors
// leave it: an entry appended to it never shows, and the lint says so.
TEST(LintDefinitions, AnEntryAppendedToTheExampleIsToldLost) {
  // The test works on a copy because it changes a menu file; the examples in the source tree stay
  // as they are.
  TempDir dir;
  // The contents of examples go straight into the directory, so talvorik.cfg stands at its top.
  // The recursive option is needed for menus/SFFILE.MNU: without it, copy takes only the files
  // directly in examples and leaves out its subdirectories. This overload throws on an error, so a
  // failed copy ends the test here and not as a puzzling lint result.
  std::filesystem::copy(std::string(TALVORIK_SOURCE_DIR) + "/examples", dir.path(),
                        std::filesystem::copy_options::recursive);
  // The baseline run. It shows that the closing byte 26 alone is no finding, and that whatever the
  // second run reports comes from the appended entry.
  const RunResult clean = Lint(dir.path(), {"talvorik.cfg"});
  // The output is added to the message because a failure here usually means that the examples
  // themselves draw a finding, and this shows which one.
  EXPECT_EQ(0, clean.status) << clean.out;
  // As printf >> appends it.
  const std::string file_menu = dir / "menus/SFFILE.MNU";
  // The old content is read in full before WriteFile is called, so reading and writing the same
  // path does not lose it. The byte 26 stays in place and the new entry lands right behind it, on
  // the same line as the generator counts lines.
  WriteFile(file_menu, ReadFile(file_menu) + DefinitionLine('N', "New uploads", "0"));
  const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
  // The status goes from 0 to 1 through the appended entry alone, since nothing else changed
  // between the two runs.
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Findings({"menus/SFFILE.MNU:19: warning: byte 26 (end of text) in column 1: the "
                "generator reads nothing after it, so the line after it never shows (the "
                "entry \"N New uploads\" of level 0); an entry added with printf >> or cat >> "
                "lands there. Remove the byte 26: LC_ALL=C sed -i 's/\\x1A//g' "
                "menus/SFFILE.MNU"}),
      result.out));
}

// --- In-process: the checks on the lines as the scan reads them -------------

TEST(DefinitionChecks, LinesOfTheReadRecord) {
  // Three lines, without line ends, chosen to give none, two and one finding. "   B Beta" is 9
  // bytes long: it has no ",," and also stops well before column 34. "2 5" stands in the right
  // column but has a blank between its digits, so it is not one number.
  const DefinitionText text = DefinitionOf(
      "menus/SFMAIN.MNU",
      {DefinitionLineText('A', "Alpha", "0"), "   B Beta", DefinitionLineText('D', "Delta", "2 5")});
  // The check is called directly, with no board on disk and no tool run. The file name given to
  // DefinitionOf is what the messages begin with, while the menu is passed separately, so the two
  // have to be kept in agreement.
  const std::vector<std::string> lines = LinesOf(CheckDefinitionLines(text, talvorik::shared::kMainMenu));
  // The line without ",," has no level field either.
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("menus/SFMAIN.MNU:2: warning: no \",,\" on this line, so the entry's description "
            "is empty",
            lines[0]);
  // rfind with position 0 can match only at the very start, so a result of 0 means that the text
  // begins with this prefix; otherwise it is npos. Only the beginning is compared, because the
  // table above already checks the full wording.
  EXPECT_EQ(0u, lines[1].rfind("menus/SFMAIN.MNU:2: warning: no level field", 0)) << lines[1];
  // The prefix includes the quoted field, so this also checks that the field is cut at its comma
  // and keeps its inner blank.
  EXPECT_EQ(0u, lines[2].rfind("menus/SFMAIN.MNU:3: warning: level field \"2 5\" is not a number: ", 0))
      << lines[2];
  // The counterpart: a correct line alone must give an empty list, so the findings above cannot
  // come from a check that reports every line.
  EXPECT_TRUE(CheckDefinitionLines(DefinitionOf("menus/SFMAIN.MNU", {DefinitionLineText('A', "Alpha", "0")}),
                                   talvorik::shared::kMainMenu)
                  .empty());
}
