// The checks of the configuration file, through the built tool on small
// boards.

#include "lint/config_checks.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lint/lint_records.h"
#include "lint/lint_run.h"

using namespace talvorik::lint;

// --- The configuration file -------------------------------------------------

// One or two lines of the clean board changed, each with everything the
// lint says about it (nothing, for changes the generator takes as meant).
TEST(LintConfig, LineFindings) {
  const std::string colors =
      "BLACK, RED, GREEN, BROWN, BLUE, MAGNETA, CYAN, GREY, PINK, LTGREEN, "
      "YELLOW, LTBLUE, PURPLE, LTCYAN, WHITE";
  const struct {
    std::vector<std::pair<int, std::string>> changes;
    std::vector<std::string> findings;
  } cases[] = {
      // Menu switches: near misses of the keyword keep the menu off.
      {{{3, "main"}},
       {"talvorik.cfg:3: warning: \"main\" is not the keyword \"MAIN\": it must match "
        "exactly (upper case, no blanks), so the main menu stays off"}},
      {{{3, " MAIN"}},
       {"talvorik.cfg:3: warning: \" MAIN\" is not the keyword \"MAIN\": it must match "
        "exactly (upper case, no blanks), so the main menu stays off"}},
      {{{3, "MAIN\t"}},
       {"talvorik.cfg:3: warning: \"MAIN\\x09\" is not the keyword \"MAIN\": it must "
        "match exactly (upper case, no blanks), so the main menu stays off"}},
      {{{3, "MIAN"}},  // a swap is one typo
       {"talvorik.cfg:3: warning: \"MIAN\" is not the keyword \"MAIN\": it must match "
        "exactly (upper case, no blanks), so the main menu stays off"}},
      {{{4, "MAIN"}},
       {"talvorik.cfg:4: warning: \"MAIN\" is the main menu's keyword, but line 4 "
        "switches only the file menu (with \"FILE\"), so the file menu stays off"}},
      {{{5, "MSG"}},
       {"talvorik.cfg:5: warning: \"MSG\" is not the keyword \"MESSAGE\": it must match "
        "exactly (upper case, no blanks), so the message menu stays off"}},
      {{{5, "MESAGE"}},
       {"talvorik.cfg:5: warning: \"MESAGE\" is not the keyword \"MESSAGE\": it must "
        "match exactly (upper case, no blanks), so the message menu stays off"}},
      {{{3, "OFF"}}, {}},
      {{{3, "N"}, {4, "N"}, {5, "N"}},
       {"talvorik.cfg:3: warning: no menu is switched on (lines 3 to 5 hold none of "
        "\"MAIN\", \"FILE\", \"MESSAGE\" exactly): the generator writes no screen"}},

      // Frame styles and colours not in their tables.
      {{{7, "Double"}},
       {"talvorik.cfg:7: warning: main menu frame style \"Double\" is not one of NONE, "
        "SINGLE, DOUBLE, so the menu is drawn without a frame: did you mean \"DOUBLE\"?"}},
      // Every finding of a menu in one run: a mistake that hides a line's
      // effect says which mend it waits for.
      {{{3, "Main"}, {7, "Double"}, {9, "LtBlue"}},
       {"talvorik.cfg:3: warning: \"Main\" is not the keyword \"MAIN\": it must match "
        "exactly (upper case, no blanks), so the main menu stays off",
        "talvorik.cfg:7: warning: main menu frame style \"Double\" is not one of NONE, "
        "SINGLE, DOUBLE, so the menu is drawn without a frame: did you mean \"DOUBLE\"? "
        "(this counts once line 3 switches the main menu on)",
        "talvorik.cfg:9: warning: main menu frame colour \"LtBlue\" is not in the colour "
        "table, so no colour sequence is written for it: did you mean \"LTBLUE\"? (this "
        "counts once line 3 switches the main menu on and line 7 names a frame style)"}},
      {{{7, "Double"}, {9, "LtBlue"}},
       {"talvorik.cfg:7: warning: main menu frame style \"Double\" is not one of NONE, "
        "SINGLE, DOUBLE, so the menu is drawn without a frame: did you mean \"DOUBLE\"?",
        "talvorik.cfg:9: warning: main menu frame colour \"LtBlue\" is not in the colour "
        "table, so no colour sequence is written for it: did you mean \"LTBLUE\"? (this "
        "counts once line 7 names a frame style)"}},
      // A frame colour under NONE is never drawn.
      {{{7, "NONE"}, {9, "LtBlue"}}, {}},
      // A switch line far from its keyword is taken as meant off.
      {{{3, "OFF"}, {9, "LtBlue"}}, {}},
      {{{14, "DOUBLEFRAME"}},
       {"talvorik.cfg:14: warning: file menu frame style \"DOUBLEFRAME\" (cut to "
        "\"DOUBLEFR\") is not one of NONE, SINGLE, DOUBLE, so the menu is drawn without "
        "a frame: did you mean \"DOUBLE\"?"}},
      {{{8, "LtCyan"}},
       {"talvorik.cfg:8: warning: main menu title colour \"LtCyan\" is not in the colour "
        "table, so no colour sequence is written for it: did you mean \"LTCYAN\"?"}},
      {{{9, "MAGENTA"}},
       {"talvorik.cfg:9: warning: main menu frame colour \"MAGENTA\" is not in the colour "
        "table, which spells it \"MAGNETA\", so no colour sequence is written for it"}},
      {{{10, "LIGHTCYAN"}},
       {"talvorik.cfg:10: warning: main menu text colour \"LIGHTCYAN\" (cut to "
        "\"LIGHTCYA\") is not in the colour table, so no colour sequence is written for "
        "it: did you mean \"LTCYAN\"?"}},
      {{{11, "RED  "}},
       {"talvorik.cfg:11: warning: main menu key colour \"RED  \" is not in the colour "
        "table, so no colour sequence is written for it: did you mean \"RED\"?"}},
      // A name two edits from one of the table's is taken for a typo of it,
      // one three edits away is not.
      {{{11, "MAGNEXX"}},
       {"talvorik.cfg:11: warning: main menu key colour \"MAGNEXX\" is not in the colour "
        "table, so no colour sequence is written for it: did you mean \"MAGNETA\"?"}},
      {{{11, "MAGNXXX"}},
       {"talvorik.cfg:11: warning: main menu key colour \"MAGNXXX\" is not in the colour "
        "table (" +
        colors + "), so no colour sequence is written for it"}},
      {{{12, "ORANGE"}},
       {"talvorik.cfg:12: warning: main menu bracket colour \"ORANGE\" is not in the "
        "colour table (" +
        colors + "), so no colour sequence is written for it"}},
      {{{18, ""}},
       {"talvorik.cfg:18: warning: file menu key colour is empty, so no colour sequence "
        "is written for it"}},
      {{{12, "\xB3GREY"}},
       {"talvorik.cfg:12: warning: main menu bracket colour \"\\xB3GREY\" is not in the "
        "colour table, so no colour sequence is written for it: did you mean \"GREY\"?"}},
      // An unframed menu's frame colour is replaced by black; a menu that is
      // off is not looked at.
      {{{23, "ORANGE"}}, {}},
      {{{5, "N"}, {24, "ORANGE"}}, {}},

      // Titles: past the frame, odd length, cut at 75.
      {{{6, "Main Menu"}},
       {"talvorik.cfg:6: warning: main menu title has an odd length (9 bytes): its "
        "closing side stands in column 72, left of the frame's corner in column 73"}},
      {{{6, std::string(60, 'T')}},
       {"talvorik.cfg:6: warning: main menu title is 60 bytes long: the title line "
        "grows past the frame, its closing side standing in column 74 instead of 73; the "
        "longest that keeps the frame whole is 59 bytes"}},
      {{{6, std::string(59, 'T')}}, {}},
      // A title line wider than the terminal wraps onto the next line.
      {{{6, std::string(71, 'T')}},
       {"talvorik.cfg:6: warning: main menu title is 71 bytes long: the title line "
        "grows past the frame, its closing side standing in column 80 instead of 73; the "
        "longest that keeps the frame whole is 59 bytes",
        "talvorik.cfg:6: warning: at every level the title line (line 2 of the main menu's "
        "screen) reaches column 80: a terminal that wraps at once (SyncTERM-like) adds a "
        "blank line after it"}},
      {{{6, std::string(72, 'T')}},
       {"talvorik.cfg:6: warning: main menu title is 72 bytes long: the title line "
        "grows past the frame, its closing side standing in column 81 instead of 73, and "
        "the line is 81 columns wide, so it wraps on an 80-column terminal; the longest "
        "title that fits is 71 bytes, the longest that keeps the frame whole is 59 bytes"}},
      {{{13, std::string(80, 'T')}},
       {"talvorik.cfg:13: warning: file menu title is 80 bytes long: only its "
        "first 75 are read, so \"TTTTT\" is lost",
        "talvorik.cfg:13: warning: file menu title is 75 bytes long: the title line "
        "grows past the frame, its closing side standing in column 84 instead of 73, and "
        "the line is 84 columns wide, so it wraps on an 80-column terminal; the longest "
        "title that fits is 71 bytes, the longest that keeps the frame whole is 59 bytes"}},
      // Unframed, the sides are NUL bytes, which take no column.
      // It fits, but a terminal that wraps at once adds a blank line.
      {{{13, std::string(73, 'T')}, {14, "NONE"}},
       {"talvorik.cfg:13: warning: at every level the title line (line 2 of the file menu's "
        "screen) reaches column 80: a terminal that wraps at once (SyncTERM-like) adds a "
        "blank line after it"}},
      {{{13, std::string(74, 'T')}, {14, "NONE"}},
       {"talvorik.cfg:13: warning: file menu title is 74 bytes long: its title line is 81 "
        "columns wide, so it wraps on an 80-column terminal; the longest title that fits "
        "is 73 bytes"}},
      {{{20, "Odd"}}, {}},
      {{{6, "Caf\xC3\xA9 Menu"}},
       {"talvorik.cfg:6: warning: main menu title holds the UTF-8 bytes \\xC3\\xA9 (U+00E9) in "
        "column 4, which a code page 437 terminal shows as 2 characters: convert the file "
        "with \"iconv -f UTF-8 -t CP437\", which writes it as \\x82"}},
      {{{13, "File\x1B[5m Areas"}},
       {"talvorik.cfg:13: warning: file menu title holds ESC (\\x1B) in column 5, which "
        "reaches the caller's terminal raw: it starts an escape sequence that the terminal "
        "obeys, so the bytes after it can move the cursor, change colours or clear the "
        "screen",
        "talvorik.cfg:13: warning: at every level the right frame side of the title line (line "
        "2 of the file menu's screen) stands in column 69, not in column 73: moved by ESC "
        "(\\x1B) in the title"}},

      // Line 27.
      {{{27, "yes"}},
       {"talvorik.cfg:27: warning: line 27 begins with a lower-case \"y\": only an "
        "upper-case \"Y\" as its first character turns the existing-screen check on, so "
        "the check stays off"}},
      {{{27, " Y"}},
       {"talvorik.cfg:27: warning: line 27 begins with a blank: only an upper-case \"Y\" "
        "as its first character turns the existing-screen check on, so the check stays "
        "off"}},
      {{{27, "Yes"}}, {}},

      // ScreenDir.
      {{{2, "screens"}},
       {"talvorik.cfg:2: warning: ScreenDir \"screens\" does not end in \"/\": screen "
        "names are glued to it, so the main colour screen is written as "
        "\"screensMAIN<level>.CLR\", while the existing-screen check looks for "
        "\"screens/MAIN<level>.CLR\""}},
      {{{2, "screens\\"}},
       {"talvorik.cfg:2: warning: ScreenDir \"screens\\\" does not end in \"/\": screen "
        "names are glued to it, so the main colour screen is written as "
        "\"screens\\MAIN<level>.CLR\" (\"\\\" and \":\" separate no directories here)"}},
      {{{2, "nodir/"}},
       {"talvorik.cfg:2: warning: ScreenDir \"nodir/\": there is no directory "
        "\"nodir/\" in the current directory, \"@CWD@\", so the screens cannot be created: "
        "mkdir nodir makes it"}},
      {{{2, "screens/;old/"}},
       {"talvorik.cfg:2: warning: ScreenDir \"screens/;old/\": there is no directory "
        "\"screens/;old/\" in the current directory, \"@CWD@\", so the screens cannot be "
        "created: mkdir -p 'screens/;old' makes it",
        "talvorik.cfg:2: warning: ScreenDir \"screens/;old/\" holds \";\": the screens "
        "are written under the whole text as one prefix "
        "(\"screens/;old/MAIN<level>.CLR\"), while the existing-screen check reads it as "
        "a list of directories"}},
      // Nothing is generated, so the directories do not matter.
      {{{2, "nodir"}, {3, ""}, {4, ""}, {5, ""}},
       {"talvorik.cfg:3: warning: no menu is switched on (lines 3 to 5 hold none of "
        "\"MAIN\", \"FILE\", \"MESSAGE\" exactly): the generator writes no screen"}},

      // The run record's name, only when the check is on.
      {{{27, "Y"}, {28, std::string(80, 'n')}},
       {"talvorik.cfg:28: warning: the run record name \"TALV" + std::string(80, 'n') +
        ".DAT\" is 88 bytes long: it is cut to its first 79 bytes, \"TALV" + std::string(75, 'n') +
        "\""}},
      {{{28, std::string(80, 'n')}}, {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WithConfig(c.changes).Write(dir.path());
    const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
    const std::string what =
        "line " + std::to_string(c.changes[0].first) + " \"" + c.changes[0].second + "\"";
    EXPECT_EQ(c.findings.empty() ? 0 : 1, result.status) << what;
    EXPECT_TRUE(SameBytes(InDirectory(Findings(c.findings), dir.path()), result.out)) << what;
    EXPECT_EQ("", result.err) << what;
  }
}

// How the text of the configuration file ends: lone LF line ends, a byte 26
// before line 28, fewer than 28 lines.
TEST(LintConfig, TextFindings) {
  const auto lines = CleanConfigLines();
  auto first = [&](std::size_t n) {
    return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n));
  };
  std::string lf_file;
  for (const auto& line : lines) lf_file += line + "\n";
  const std::string no_menu =
      "talvorik.cfg:3: warning: no menu is switched on (lines 3 to 5 hold none of "
      "\"MAIN\", \"FILE\", \"MESSAGE\" exactly): the generator writes no screen";
  std::string cr_only;
  for (const auto& line : lines) cr_only += line + "\r";

  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> findings;
  } cases[] = {
      {"lone LF line ends",
       lf_file,
       {"talvorik.cfg:1: warning: 28 lone LF line ends (Unix style): lines end only at "
        "CR, so the text after them belongs to this line's value; the file reads as 1 line "
        "of 28, so lines 2 to 28 read as empty: convert the file to CR LF line ends with "
        "unix2dos talvorik.cfg (Debian package dos2unix) or LC_ALL=C sed -i 's/\\r\\?$/\\r/' "
        "talvorik.cfg"}},
      {"one lone LF",
       CrLfLines(first(27)) + "1\n",
       {"talvorik.cfg:28: warning: lone LF line end (Unix style): lines end only at CR, "
        "so the text after it belongs to this line's value: convert the file to CR LF line "
        "ends with unix2dos talvorik.cfg (Debian package dos2unix) or LC_ALL=C sed -i "
        "'s/\\r\\?$/\\r/' talvorik.cfg"}},
      // What follows from the LFs on their lines is not told: here a title
      // that runs on into the next lines.
      {"lone LFs in a title",
       CrLfLines(first(5)) + "Main\nMenu\n" + std::string(70, 'm') + "\r\n" +
           CrLfLines(std::vector<std::string>(lines.begin() + 6, lines.end())),
       {"talvorik.cfg:6: warning: 2 lone LF line ends (Unix style): lines end only at CR, so "
        "the text after them belongs to this line's value: convert the file to CR LF line "
        "ends with unix2dos talvorik.cfg (Debian package dos2unix) or LC_ALL=C sed -i "
        "'s/\\r\\?$/\\r/' talvorik.cfg",
        "talvorik.cfg:6: warning: at every level the title line (line 2 of the main menu's "
        "screen) takes 4 lines of the terminal: moved by LF (\\x0A) in the title"}},
      // Of a file short of lines, the lone LF tells how many it reads as,
      // wherever the LF stands; the colour that runs on is not told.
      {"a lone LF on an inner line of a short file",
       CrLfLines(first(7)) + "YELLOW\nLTCYAN\r\n" +
           CrLfLines(std::vector<std::string>(lines.begin() + 8, lines.end() - 2)),
       {"talvorik.cfg:8: warning: lone LF line end (Unix style): lines end only at CR, so the "
        "text after it belongs to this line's value; the file reads as 26 lines of 28, so "
        "lines 27 to 28 read as empty: convert the file to CR LF line ends with unix2dos "
        "talvorik.cfg (Debian package dos2unix) or LC_ALL=C sed -i 's/\\r\\?$/\\r/' talvorik.cfg"}},
      {"lone LF line ends after a byte 26",
       CrLfLines(first(26)) + "N\n1\n\x1a",
       {"talvorik.cfg:27: warning: 2 lone LF line ends (Unix style): lines end only at CR, so "
        "the text after them belongs to this line's value; the file reads as 27 lines of 28, "
        "so line 28 reads as empty: convert the file to CR LF line ends with unix2dos -f "
        "talvorik.cfg (Debian package dos2unix) or LC_ALL=C sed -i 's/\\r\\?$/\\r/' talvorik.cfg"}},
      {"byte 26 at the start of line 27",
       CrLfLines(first(26)) + "\x1aY\r\n1\r\n",
       {"talvorik.cfg:27: warning: byte 26 (end of text) on this line: nothing after it "
        "is read, so this value ends in front of it and line 28 reads as empty"}},
      {"byte 26 inside line 26",
       CrLfLines(first(25)) + "BLUE\x1aXX\r\nN\r\n1\r\n",
       {"talvorik.cfg:26: warning: byte 26 (end of text) on this line: nothing after it "
        "is read, so this value ends in front of it and lines 27 to 28 read as empty"}},
      {"27 lines",
       CrLfLines(first(27)),
       {"talvorik.cfg:27: warning: only 27 of 28 lines: line 28 reads as empty"}},
      {"27 lines, the last without CR LF",
       CrLfLines(first(26)) + "N",
       {"talvorik.cfg:27: warning: only 27 of 28 lines: line 28 reads as empty"}},
      {"empty file",
       "",
       {"talvorik.cfg:1: warning: empty file: all 28 values read as empty", no_menu}},
      {"byte 26 after line 28", CrLfLines(lines) + "\x1a", {}},
      {"byte 26 ending line 28, no line end", CrLfLines(first(27)) + "1\x1a", {}},
      {"lines after line 28", CrLfLines(lines) + "more\r\nstill more\n", {}},
      {"CR line ends", cr_only, {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CleanBoard().Write(dir.path());
    WriteFile(dir / "talvorik.cfg", c.bytes);
    const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
    EXPECT_EQ(c.findings.empty() ? 0 : 1, result.status) << c.name;
    EXPECT_TRUE(SameBytes(Findings(c.findings), result.out)) << c.name;
    EXPECT_EQ("", result.err) << c.name;
  }
}

// Screen names longer than 79 bytes are cut, here to one name for both
// screens of each menu; the directory itself exists.
TEST(LintConfig, ScreenNamesCutAt79Bytes) {
  std::string screen_dir = "screens/";
  for (int i = 0; i < 40; ++i) screen_dir += "./";
  const std::string cut = screen_dir.substr(0, 79);
  auto finding = [&](const std::string& at_level, const char* menu, std::size_t length) {
    return "talvorik.cfg:2: warning: " + at_level + "the " + menu + " menu's screen names are " +
           std::to_string(length) + " bytes long" +
           (at_level.empty() ? " even without a level" : "") +
           ": they are cut to their first 79 bytes, \"" + cut + "\" and \"" + cut +
           "\", one name for both, so both screens are written into one file";
  };
  TempDir dir;
  WithConfig({{2, screen_dir}}).Write(dir.path());

  RunResult result = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Findings({finding("", "main", 96), finding("", "file", 96), finding("", "message", 95)}),
      result.out));

  // With the level the cut name is the directory "screens/./.../.", so the
  // run stops at the first screen.
  result = Lint(dir.path(), {"talvorik.cfg", "20"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Lines({finding("at level 20 ", "main", 98), finding("at level 20 ", "file", 98),
             finding("at level 20 ", "message", 97),
             "talvorik.cfg:2: warning: at level 20 the main menu's colour screen \"" + cut +
                 "\" cannot be created (Is a directory), so the run stops with "
                 "\"Runtime error 005 at 0002:0001.\""}) +
          kNotes20 + "talvorik-lint: 4 warnings\n",
      result.out));
}

// A configuration named by more than 79 bytes is read by its first 79, as
// the generator reads it.
TEST(LintConfig, ConfigNameCutAt79Bytes) {
  TempDir dir;
  // 90 letters and ".cfg" are 94 bytes, so the first 79 are letters only and the extension is lost
  // in the cut.
  const std::string name = std::string(90, 'c') + ".cfg";
  Board board = CleanBoard();
  board.Write(dir.path());
  // The configuration is stored under the cut name and nothing exists under the full one. A lint
  // that opened the name as given would find no file and fail, so this proves which of the two it
  // reads.
  WriteFile(dir / name.substr(0, 79), CrLfLines(board.config));
  const RunResult result = Lint(dir.path(), {name});
  EXPECT_EQ(1, result.status);
  // The message starts with the name as it was given on the command line and quotes the cut one at
  // its end. It is the only finding, which also shows that the values in the file were read and
  // found good.
  EXPECT_TRUE(SameBytes(Findings({name +
                                  ":1: warning: the file name is 94 bytes long: "
                                  "the generator opens only its first 79, \"" +
                                  name.substr(0, 79) + "\""}),
                        result.out));
  EXPECT_EQ("", result.err);
}

// A configuration saved by Notepad as UTF-8 begins with a byte-order mark:
// it is named as the cause, with the command that removes it, instead of
// the directory that MenuDir then names.
TEST(LintConfig, ByteOrderMarkIsNamedWithItsMend) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string finding =
      "talvorik.cfg:1: warning: the file begins with a UTF-8 byte-order mark (\\xEF\\xBB\\xBF, "
      "which Notepad writes at the start of a UTF-8 file): the generator reads it as the "
      "first 3 bytes of line 1, so MenuDir reads as \"\\xEF\\xBB\\xBFmenus/\" and every "
      "definition file name begins with these bytes; save the file without it, for example "
      "with unix2dos -r ";
  const std::string cannot_read =
      "talvorik-lint: cannot read \\xEF\\xBB\\xBFmenus/SF%s.MNU: No such file or directory";
  const std::vector<std::string> lines = CleanConfigLines();
  const struct {
    const char* name;
    std::string bytes;  // after the mark
    std::string command;
  } cases[] = {
      {"without a byte 26", CrLfLines(lines),
       "talvorik.cfg (Debian package dos2unix) or LC_ALL=C sed -i "
       "'1s/^\\xEF\\xBB\\xBF//; s/\\r\\?$/\\r/' talvorik.cfg"},
      {"with a byte 26, which unix2dos needs -f for",
       CrLfLines(std::vector<std::string>(lines.begin(), lines.end() - 1)) + lines.back() + "\x1a",
       "-f talvorik.cfg (Debian package dos2unix) or LC_ALL=C sed -i "
       "'1s/^\\xEF\\xBB\\xBF//; s/\\r\\?$/\\r/' talvorik.cfg"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CleanBoard().Write(dir.path());
    WriteFile(dir / "talvorik.cfg", bom + c.bytes);
    const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
    EXPECT_EQ(2, result.status) << c.name;
    EXPECT_TRUE(SameBytes(
        Lines({finding + c.command, "talvorik-lint: 1 warning, 3 files not read"}), result.out))
        << c.name;
    std::string err;
    for (const char* stem : {"MAIN", "FILE", "MSG"}) {
      char line[128];
      std::snprintf(line, sizeof line, cannot_read.c_str(), stem);
      err += std::string(line) + "\n";
    }
    EXPECT_TRUE(SameBytes(err, result.err)) << c.name;
  }
}

// MenuDir and ScreenDir are taken from the current directory, not from the
// configuration file's: a lint (or run) from elsewhere is told which
// directory it looked in and where to change to.
TEST(LintConfig, DirectoriesAreTakenFromTheCurrentDirectory) {
  TempDir dir;
  CleanBoard().Write(dir / "board");
  const RunResult result = Lint(dir.path(), {"board/talvorik.cfg"});
  EXPECT_EQ(2, result.status);
  EXPECT_TRUE(SameBytes(
      InDirectory(Lines({"board/talvorik.cfg:1: warning: MenuDir \"menus/\": there is no "
                         "directory \"menus/\" in the current directory, \"@CWD@\", so the "
                         "definition files cannot be opened: names are taken from the "
                         "directory the run starts in, not from the configuration file's; "
                         "change to the board's directory first (cd board, where \"menus/\" is)",
                         "board/talvorik.cfg:2: warning: ScreenDir \"screens/\": there is no "
                         "directory \"screens/\" in the current directory, \"@CWD@\", so the "
                         "screens cannot be created: names are taken from the directory the "
                         "run starts in, not from the configuration file's; change to the "
                         "board's directory first (cd board, where \"screens/\" is)",
                         "talvorik-lint: 2 warnings, 3 files not read"}),
                  dir.path()),
      result.out));
  // From the board's directory the same configuration lints clean.
  const RunResult there = Lint(dir / "board", {"talvorik.cfg"});
  EXPECT_EQ(0, there.status) << there.out << there.err;
  // There, with the configuration in the current directory, a missing
  // screens/ is only to be made.
  std::filesystem::remove(dir / "board/screens");
  const RunResult without_screens = Lint(dir / "board", {"talvorik.cfg"});
  EXPECT_EQ(1, without_screens.status);
  EXPECT_TRUE(SameBytes(
      InDirectory(Findings({"talvorik.cfg:2: warning: ScreenDir \"screens/\": there is no "
                            "directory \"screens/\" in the current directory, \"@CWD@\", so "
                            "the screens cannot be created: mkdir screens makes it"}),
                  dir / "board"),
      without_screens.out));
}

// The configurations of other nodes given after CONFIG: each that names the
// same screen directory is told at every line in which it differs, the node
// tag's aside; one with a screen directory of its own is not.
TEST(LintConfig, OtherNodesThatShareTheScreenDirectory) {
  const std::string differs = " names the same screen directory, \"screens\", but holds ";
  const std::string last =
      ": both nodes write the same screens, so each level's screens are what the node that "
      "wrote them last gives; make line ";
  const std::string own = " the same in both (only line 28, the node tag, is each node's own)";
  const struct {
    const char* name;
    std::vector<std::pair<int, std::string>> node2;  // node2.cfg's lines changed
    std::vector<std::string> findings;
  } cases[] = {
      {"only the node tag", {{28, "2"}}, {}},
      {"a title colour and the check",
       {{8, "LTCYAN"}, {27, "Y"}, {28, "2"}},
       {"talvorik.cfg:8: warning: node2.cfg" + differs + "\"LTCYAN\" on line 8, not \"YELLOW\"" +
            last + "8" + own,
        "talvorik.cfg:27: warning: node2.cfg" + differs + "\"Y\" on line 27, not \"N\"" + last +
            "27" + own}},
      {"the same directory by another name",
       {{2, "./screens/"}, {8, "LTCYAN"}},
       {"talvorik.cfg:8: warning: node2.cfg" + differs + "\"LTCYAN\" on line 8, not \"YELLOW\"" +
        last + "8" + own}},
      {"a screen directory of its own", {{2, "node2/"}, {8, "LTCYAN"}}, {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CleanBoard().Write(dir.path());
    ::mkdir((dir / "node2").c_str(), 0755);
    std::vector<std::string> lines = CleanConfigLines();
    for (const auto& [line, value] : c.node2) lines[static_cast<std::size_t>(line - 1)] = value;
    WriteFile(dir / "node2.cfg", CrLfLines(lines));
    const RunResult result = Lint(dir.path(), {"talvorik.cfg", "node2.cfg"});
    EXPECT_EQ(c.findings.empty() ? 0 : 1, result.status) << c.name;
    EXPECT_TRUE(SameBytes(Findings(c.findings), result.out)) << c.name;
    EXPECT_EQ("", result.err) << c.name;
  }
}

// A run cuts a screen's name to 79 bytes before it creates it, so two
// ScreenDirs alike in their first 79 bytes put every screen of both nodes
// into one directory, under one name, however their uncut texts differ.
TEST(LintConfig, OtherNodesWhoseScreenNamesAreCutAlike) {
  const std::string parent(74, 'd');
  TempDir dir;
  CleanBoard().Write(dir.path());
  for (const char* sub : {"/screens", "/screen2"})
    ASSERT_TRUE(std::filesystem::create_directories(dir / (parent + sub)));
  std::vector<std::string> lines = CleanConfigLines();
  lines[1] = parent + "/screens/";
  WriteFile(dir / "talvorik.cfg", CrLfLines(lines));
  lines[1] = parent + "/screen2/";
  lines[7] = "LTCYAN";
  WriteFile(dir / "node2.cfg", CrLfLines(lines));
  const RunResult result = Lint(dir.path(), {"talvorik.cfg", "node2.cfg"});
  const std::string cut = "\"" + parent + "/scre\"";
  const auto cut_names = [&](const char* menu, int bytes) {
    return std::string("talvorik.cfg:2: warning: the ") + menu + " menu's screen names are " +
           std::to_string(bytes) +
           " bytes long even without a level: they are cut to their first 79 bytes, " + cut +
           " and " + cut + ", one name for both, so both screens are written into one file";
  };
  EXPECT_TRUE(SameBytes(
      Findings({cut_names("main", 91), cut_names("file", 91), cut_names("message", 90),
                "talvorik.cfg:8: warning: node2.cfg names the same screen directory, \"" + parent +
                    "\", but holds \"LTCYAN\" on line 8, not \"YELLOW\": both nodes write the "
                    "same screens, so each level's screens are what the node that wrote them last "
                    "gives; make line 8 the same in both (only line 28, the node tag, is each "
                    "node's own)"}),
      result.out));
  EXPECT_EQ("", result.err);
}

// --- In-process: the checks on the configuration reader's record -------------

// The switch lines as the reader leaves them: a near miss keeps its menu off
// and is told at its own line; all three off is told once, at line 3.
TEST(ConfigChecks, MenuSwitchesOnTheReadRecord) {
  TempDir dir;
  std::vector<std::string> lines = CleanConfigLines();
  lines[2] = "main";
  const LintedConfig near_miss = ReadLines(dir, lines);
  // The record keeps just a letter for the switch, so the check must take the text "main" that it
  // quotes from what was read beside the record.
  EXPECT_EQ('N', near_miss.config.MainSwitch);
  // The file and message menus are still on, so the near miss is told alone, without the message
  // that no menu is switched on.
  EXPECT_EQ((std::vector<std::string>{
                "talvorik.cfg:3: warning: \"main\" is not the keyword \"MAIN\": it must match "
                "exactly (upper case, no blanks), so the main menu stays off"}),
            LinesOf(CheckMenuSwitches(near_miss)));

  lines[3] = "N";
  lines[4] = "N";
  lines[2] = "N";
  EXPECT_EQ((std::vector<std::string>{
                "talvorik.cfg:3: warning: no menu is switched on (lines 3 to 5 hold none of "
                "\"MAIN\", \"FILE\", \"MESSAGE\" exactly): the generator writes no screen"}),
            LinesOf(CheckMenuSwitches(ReadLines(dir, lines))));
  // The unchanged configuration as a counter-check: with the three keywords exact, the check must
  // find nothing.
  EXPECT_TRUE(CheckMenuSwitches(ReadLines(dir, CleanConfigLines())).empty());
}

// A block's names are judged as the reader cut them: the style at 8 bytes.
TEST(ConfigChecks, MenuBlockOnTheReadRecord) {
  TempDir dir;
  std::vector<std::string> lines = CleanConfigLines();
  lines[13] = "DOUBLEFRAME";
  const LintedConfig linted = ReadLines(dir, lines);
  EXPECT_EQ("DOUBLEFR", linted.config.FileBlock.frame_style);
  const std::vector<talvorik::shared::RunMenu> menus = talvorik::shared::MenusOfRun(linted.config);
  ASSERT_EQ(3u, menus.size());
  EXPECT_TRUE(CheckMenuBlock(linted, ConfigLinesOf(*menus[0].kind)).empty());
  EXPECT_EQ((std::vector<std::string>{
                "talvorik.cfg:14: warning: file menu frame style \"DOUBLEFRAME\" (cut to "
                "\"DOUBLEFR\") is not one of NONE, SINGLE, DOUBLE, so the menu is drawn without "
                "a frame: did you mean \"DOUBLE\"?"}),
            LinesOf(CheckMenuBlock(linted, ConfigLinesOf(*menus[1].kind))));
}
