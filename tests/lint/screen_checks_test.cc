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
