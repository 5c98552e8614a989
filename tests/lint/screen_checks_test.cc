// The screens on the caller's terminal: what the lint tells of a screen
// taller than the terminal, of lines that reach column 80 or wrap, and of
// frame glyphs out of their column, through the built tool on small boards.

#include <string>
#include <vector>

#include "lint/lint_records.h"
#include "lint/lint_run.h"

namespace {

// A main menu of count entries, each of level 0 but the last two of level 50.
std::string ManyEntries(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back(DefinitionLineText('A' + i % 26, "Entry " + std::to_string(i),
                                       i + 2 < count ? "0" : "50"));
  return CrLfLines(lines);
}

}  // namespace

TEST(LintScreens, AScreenTallerThanTheTerminalIsToldWithTheLevelItScrollsFrom) {
  TempDir dir;
  Board board = CleanBoard();
  // 38 entries make 23 lines, which fit; 40 make 24, whose last line end
  // scrolls the top frame away.
  board.main_menu = ManyEntries(40);
  board.Write(dir.path());
  const std::string scrolls =
      " the main menu's screen is 24 lines: on a 24-line terminal the first line scrolls "
      "away before the caller reads it";
  RunResult result = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(Findings({"menus/SFMAIN.MNU:40: warning: from level 50 up" + scrolls}),
                        result.out));
  result = Lint(dir.path(), {"talvorik.cfg", "50"});
  EXPECT_TRUE(result.out.starts_with("menus/SFMAIN.MNU:40: warning: at level 50" + scrolls + "\n"))
      << result.out;
  result = Lint(dir.path(), {"talvorik.cfg", "49"});
  EXPECT_EQ(0, result.status) << result.out;

  // On a terminal of 50 lines the same screen fits, with a level or without;
  // --rows 24 is the default.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--rows", "50", "talvorik.cfg"}, {"talvorik.cfg", "255", "--rows=50"}}) {
    result = Lint(dir.path(), args);
    EXPECT_EQ(0, result.status) << result.out;
  }
  EXPECT_EQ(Lint(dir.path(), {"talvorik.cfg"}).out,
            Lint(dir.path(), {"--rows", "24", "talvorik.cfg"}).out);

  // 58 entries: the frame, the title, the rule and seven rows of entries go.
  // On 25 lines one line fewer goes, and the finding stands at the entry on
  // the terminal's last line, one screen line (two entries) further down.
  board.main_menu = ManyEntries(58);
  board.Write(dir.path());
  result = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_TRUE(SameBytes(
      Findings({"menus/SFMAIN.MNU:42: warning: from level 0 up the main menu's screen is 32 "
                "lines: on a 24-line terminal the first 9 lines scroll away before the caller "
                "reads it; from level 50 up, 33 lines: on a 24-line terminal the first 10 "
                "lines scroll away"}),
      result.out));
  result = Lint(dir.path(), {"--rows", "25", "talvorik.cfg"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Findings({"menus/SFMAIN.MNU:44: warning: from level 0 up the main menu's screen is 32 "
                "lines: on a 25-line terminal the first 8 lines scroll away before the caller "
                "reads it; from level 50 up, 33 lines: on a 25-line terminal the first 9 "
                "lines scroll away"}),
      result.out));
}

TEST(LintScreens, ALineThatReachesColumn80OrWrapsIsTold) {
  const std::string w28(28, 'w');
  TempDir dir;
  Board board = CleanBoard();
  board.main_menu = CrLfLines({
      "   A " + w28 + "0,wwwww,,",                         // left, 35 bytes
      DefinitionLineText('B', "Beta", "0"),                // the line ends in column 80
      "   C " + w28 + "0,wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww,,",  // left, 61 bytes
      DefinitionLineText('D', "Delta", "0"),               // the line wraps
  });
  board.Write(dir.path());
  const RunResult result = Lint(dir.path(), {"talvorik.cfg", "20"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Lines({"menus/SFMAIN.MNU:1: warning: at level 20 this entry's screen line (line 4 of "
             "the main menu's screen) reaches column 80: a terminal that wraps at once "
             "(SyncTERM-like) adds a blank line after it",
             "menus/SFMAIN.MNU:1: warning: at level 20 this entry overflows the left column by "
             "7 columns (its key and description take 36 bytes), so the rest of its "
             "screen line moves right",
             "menus/SFMAIN.MNU:3: warning: at level 20 this entry's screen line (line 5 of "
             "the main menu's screen) takes 2 lines of the terminal: it is wider than the "
             "terminal's 80 columns, which wraps it",
             "menus/SFMAIN.MNU:3: warning: at level 20 this entry overflows the left column by "
             "33 columns (its key and description take 62 bytes), so the rest of its "
             "screen line moves right",
             "menus/SFMAIN.MNU: note: at level 20 the main menu shows 4 entries (of 4 lines)",
             "menus/SFFILE.MNU: note: at level 20 the file menu shows 1 entry (of 1 line)",
             "menus/SFMSG.MNU: note: at level 20 the message menu shows 1 entry (of 1 line)",
             "talvorik-lint: 4 warnings"}),
      result.out));
}

TEST(LintScreens, AFrameGlyphOutOfItsColumnIsToldWithWhatMovedIt) {
  // BS moves the rest of the line two columns left (it steps back, and the
  // next character covers the one before it); told once over the bands, at the
  // entry that holds it, though the entry of line 2 shares its screen line
  // from level 10 up.
  TempDir dir;
  Board board = CleanBoard();
  board.main_menu = CrLfLines({DefinitionLineText('A', "Al\bpha", "0"),
                               DefinitionLineText('B', "Beta", "10")});
  board.Write(dir.path());
  const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Findings({"menus/SFMAIN.MNU:1: warning: description holds BS (\\x08) in column 8, which "
                "reaches the caller's terminal raw: it moves the cursor back over the character "
                "before it",
                "menus/SFMAIN.MNU:1: warning: at levels 0 to 9 the right frame side of this "
                "entry's screen line (line 4 of the main menu's screen) stands in column 71, "
                "not in column 73: moved by BS (\\x08) in the description of line 1"}),
      result.out));
}

namespace {

// The lint's whole output on the clean board with a main menu of those
// lines and configuration lines changed ({line, value}), at the level
// (every band when level is empty).
RunResult LintMainMenu(const std::vector<std::string>& lines,
                       const std::vector<std::pair<int, std::string>>& changes = {},
                       const std::string& level = "") {
  TempDir dir;
  Board board = WithConfig(changes);
  board.main_menu = CrLfLines(lines);
  board.Write(dir.path());
  std::vector<std::string> args{"talvorik.cfg"};
  if (!level.empty()) args.push_back(level);
  return Lint(dir.path(), args);
}

}  // namespace

// A finding is told for the lowest band that shows it, named as the band
// runs: one level, up to a level, from a level up, every level, or from
// one level to another. Here BS in the first entry moves the right side.
TEST(LintScreens, TheBandOfAFindingIsNamedAsItRuns) {
  const std::string holds_bs =
      "menus/SFMAIN.MNU:1: warning: description holds BS (\\x08) in column 8, which reaches "
      "the caller's terminal raw: it moves the cursor back over the character before it";
  const std::string side =
      " the right frame side of this entry's screen line (line 4 of the main menu's screen) "
      "stands in column 71, not in column 73: moved by BS (\\x08) in the description of line 1";
  const struct {
    const char* alpha;  // the level of the entry that holds BS
    const char* beta;   // the level of the entry after it
    const char* band;
  } cases[] = {
      {"0", "1", "at level 0"},
      {"-32768", "-32767", "at level -32768"},
      {"32767", "32767", "at level 32767"},
      {"0", "10", "at levels 0 to 9"},
      {"-32768", "3", "at levels up to 2"},
      {"5", "5", "from level 5 up"},
      {"-32768", "-32768", "at every level"},
  };
  for (const auto& c : cases) {
    const RunResult result = LintMainMenu(
        {DefinitionLineText('A', "Al\bpha", c.alpha), DefinitionLineText('B', "Beta", c.beta)});
    EXPECT_TRUE(SameBytes(
        Findings({holds_bs, std::string("menus/SFMAIN.MNU:1: warning: ") + c.band + side}),
        result.out))
        << c.alpha << ", " << c.beta;
  }
}

// What moved or wrapped a line is a byte of its texts only when it is a
// control byte: a blank is none. A title too wide for the terminal is told
// once, by the configuration's checks, unless a control byte in it is the
// cause. DEL drops out of the line, as NUL does: it is a control byte,
// and the finding stands at the entry that holds it, once over the bands.
TEST(LintScreens, ALineIsToldMovedByAControlByteOnlyWhenOneMovedIt) {
  const std::string alpha = DefinitionLineText('A', "Alpha", "0");
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::pair<int, std::string>> changes;
    std::vector<std::string> findings;
  } cases[] = {
      {"a wrapping line with blanks",
       {alpha, DefinitionLineText('B', "Beta", "0"),
        "   C Words with blanks, all in it0,and more words that wrap it all,,",
        DefinitionLineText('D', "Delta", "0")},
       {},
       {"menus/SFMAIN.MNU:3: warning: from level 0 up this entry's screen line (line 5 of the "
        "main menu's screen) takes 2 lines of the terminal: it is wider than the terminal's 80 "
        "columns, which wraps it"}},
      {"a wrapping title with blanks",
       {alpha},
       {{6, "Main Board " + std::string(61, 'T')}},
       {"talvorik.cfg:6: warning: main menu title is 72 bytes long: the title line grows past "
        "the frame, its closing side standing in column 81 instead of 73, and the line is 81 "
        "columns wide, so it wraps on an 80-column terminal; the longest title that fits is 71 "
        "bytes, the longest that keeps the frame whole is 59 bytes"}},
      {"a title wrapped by a tab",
       {alpha},
       {{6, "Main\tBoard " + std::string(58, 'T')}},
       {"talvorik.cfg:6: warning: main menu title is 69 bytes long: the title line grows past "
        "the frame, its closing side standing in column 78 instead of 73; the longest that "
        "keeps the frame whole is 59 bytes",
        "talvorik.cfg:6: warning: main menu title holds TAB (\\x09) in column 5, which reaches "
        "the caller's terminal raw: it moves the cursor to the next tab stop, so the rest of "
        "the line moves right",
        "talvorik.cfg:6: warning: at every level the title line (line 2 of the main menu's "
        "screen) takes 2 lines of the terminal: moved by TAB (\\x09) in the title"}},
      {"DEL in a description",
       {DefinitionLineText('A', "Al\x7Fpha", "0"), DefinitionLineText('B', "Beta", "10")},
       {},
       {"menus/SFMAIN.MNU:1: warning: description holds a control byte (\\x7F) in column 8, "
        "which reaches the caller's terminal raw: a code page 437 terminal shows a symbol for "
        "it, an ANSI terminal may act on it or drop it",
        "menus/SFMAIN.MNU:1: warning: at levels 0 to 9 the right frame side of this entry's "
        "screen line (line 4 of the main menu's screen) stands in column 72, not in column 73: "
        "moved by a control byte (\\x7F) in the description of line 1"}},
      // ESC [A moves the cursor up a row: the rest of the line, its right
      // side with it, stands on the row above.
      {"ESC [A in a description",
       {DefinitionLineText('A', "Up\x1b[Award", "0"), DefinitionLineText('B', "Beta", "10")},
       {},
       {"menus/SFMAIN.MNU:1: warning: description holds ESC (\\x1B) in column 8, which reaches "
        "the caller's terminal raw: it starts an escape sequence that the terminal obeys, so "
        "the bytes after it can move the cursor, change colours or clear the screen",
        "menus/SFMAIN.MNU:1: warning: at levels 0 to 9 the right frame side of this entry's "
        "screen line (line 4 of the main menu's screen) is not on its line, not in column 73: "
        "moved by ESC (\\x1B) in the description of line 1"}},
  };
  for (const auto& c : cases) {
    const RunResult result = LintMainMenu(c.lines, c.changes);
    EXPECT_TRUE(SameBytes(Findings(c.findings), result.out)) << c.what;
  }
}
