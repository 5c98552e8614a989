// The checks at a level: the level argument and what each menu shows at
// it, through the built tool on small boards.

#include <string>
#include <vector>

#include "lint/definition_checks.h"
#include "lint/lint_records.h"
#include "lint/lint_run.h"

using namespace talvorik::lint;

// --- The level argument -----------------------------------------------------

TEST(LintLevel, LevelArgumentFindings) {
  // These are the 255 bytes kept of the 256-byte case below, so the expected texts for that case
  // quote this string and not the argument as given.
  const std::string zeros(255, '0');
  // A level of 255 characters makes every screen name longer than 79 bytes.
  auto cut_names = [&](const char* menu, const std::string& stem) {
    // For MAIN the whole name takes 8 + 4 + 255 + 4 = 271 bytes, and for MSG one less. The first
    // 79 bytes of the MAIN name are "screens/MAIN" and 67 zeros, so whatever follows the level is
    // lost and the two screens of a menu end up with one name.
    const std::string whole = "screens/" + stem + zeros + ".CLR";
    const std::string cut = whole.substr(0, 79);
    return "talvorik.cfg:2: warning: at level " + zeros + " the " + menu +
           " menu's screen names are " + std::to_string(whole.size()) +
           " bytes long: they are cut to their first 79 bytes, \"" + cut + "\" and \"" + cut +
           "\", one name for both, so both screens are written into one file";
  };
  // Each case gives a level argument and the complete output for it: the findings first, then one
  // note for each menu, then the summary. The notes repeat the argument as text, cut to 255 bytes,
  // even where the number used differs: "ABC" counts as 0 and "$14" is hexadecimal for 20. 70000
  // wraps to 70000 - 65536 = 4464. The 256 zeros are a valid number, so they bring only the length
  // warning and three cut names, 4 warnings in all.
  const struct {
    std::string level;
    std::string out;
  } cases[] = {
      {"ABC",
       Lines({"<command-line>: warning: level \"ABC\" is not a number, so the generator "
              "uses level 0",
              "menus/SFMAIN.MNU: note: at level ABC the main menu shows 1 entry (of 2 lines)",
              "menus/SFFILE.MNU: note: at level ABC the file menu shows 1 entry (of 1 line)",
              "menus/SFMSG.MNU: note: at level ABC the message menu shows 1 entry (of 1 line)",
              "talvorik-lint: 1 warning"})},

      {std::string(256, '0'),
       Lines({"<command-line>: warning: the level is 256 bytes long: only its first "
              "255 are kept",
              cut_names("main", "MAIN"), cut_names("file", "FILE"), cut_names("message", "MSG"),
              "menus/SFMAIN.MNU: note: at level " + zeros +
                  " the main menu shows 1 entry (of 2 lines)",
              "menus/SFFILE.MNU: note: at level " + zeros +
                  " the file menu shows 1 entry (of 1 line)",
              "menus/SFMSG.MNU: note: at level " + zeros +
                  " the message menu shows 1 entry (of 1 line)",
              "talvorik-lint: 4 warnings"})},
      {"70000",
       Lines({"<command-line>: warning: level \"70000\" is outside -32768 to 32767: the number "
              "rule wraps it to 4464, so the screens list the entries open to level 4464",
              "menus/SFMAIN.MNU: note: at level 70000 the main menu shows 2 entries (of 2 lines)",
              "menus/SFFILE.MNU: note: at level 70000 the file menu shows 1 entry (of 1 line)",
              "menus/SFMSG.MNU: note: at level 70000 the message menu shows 1 entry (of 1 line)",
              "talvorik-lint: 1 warning"})},
      {"$14",
       Lines({"menus/SFMAIN.MNU: note: at level $14 the main menu shows 2 entries (of 2 lines)",
              "menus/SFFILE.MNU: note: at level $14 the file menu shows 1 entry (of 1 line)",
              "menus/SFMSG.MNU: note: at level $14 the message menu shows 1 entry (of 1 line)",
              kSummaryClean})},
  };
  // Every case gets a new directory with an untouched clean board, so the findings can come only
  // from the level argument. The level is streamed into each failure message because the loop
  // would not otherwise tell which case failed.
  for (const auto& c : cases) {
    TempDir dir;
    CleanBoard().Write(dir.path());
    const RunResult result = Lint(dir.path(), {"talvorik.cfg", c.level});
    // The exit status is 1 as soon as there is a warning. Notes alone leave it at 0, as "$14"
    // shows.
    EXPECT_EQ(c.level == "$14" ? 0 : 1, result.status) << c.level;
    EXPECT_TRUE(SameBytes(c.out, result.out)) << c.level;
  }
}

// Entries laid out at the level as the screen writer lays them, in a framed
// menu: each form overflows one column past its room, and an entry that
// just fits says nothing about its width. Long descriptions run into the
// level column, so their level is the digit that stands there.
TEST(LintLevel, EntriesThatOverflowTheirColumn) {
  // With the description starting in column 6, 28 bytes fill columns 6 to 33, so the next byte
  // stands in column 34, where the level starts.
  const std::string w28(28, 'w');
  TempDir dir;
  Board board = CleanBoard();
  // The width is the key's one byte plus all the text before ",,", which includes a level digit
  // that has run into the description. A takes 1 + 28 + 1 = 30 bytes where 29 fit, and E takes 1 +
  // 28 + 2 + 28 = 59 where 58 fit, its single comma being part of the text. C and D fill their
  // columns exactly. All five are open to level 20, so the entries alternate left and right and
  // the fifth is left alone on the last line.
  board.main_menu = CrLfLines({
      "   A " + w28 + "0,,",                               // left, 30 wide
      DefinitionLineText('B', std::string(23, 'r'), "0"),  // right, 24 wide
      "   C " + w28 + ",,",                                // left, 29 wide
      DefinitionLineText('D', std::string(22, 'r'), "0"),  // right, 23 wide
      "   E " + w28 + "0," + w28 + ",,",                   // last alone, 59 wide
  });
  board.Write(dir.path());
  // The % holds the place of the line number, which the lambda below fills in, so this text must
  // contain no other %.
  const std::string overflow = "menus/SFMAIN.MNU:%: warning: at level 20 this entry overflows ";
  auto at = [&](int line, const std::string& rest) {
    std::string text = overflow;
    text.replace(text.find('%'), 1, std::to_string(line));
    return text + rest + ", so the rest of its screen line moves right";
  };
  const RunResult result = Lint(dir.path(), {"talvorik.cfg", "20"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Lines({at(1, "the left column by 1 column (its key and description take 30 bytes)"),
             at(2, "the right column by 1 column (its key and description take 24 bytes)"),
             "menus/SFMAIN.MNU:3: warning: description \"" + w28 +
                 "\" is too long for its column: its \",,\" stands in columns 34 and 35, so "
                 "no level field is left: the level is 0, so the entry is shown at every level "
                 "from 0 up; a description from column 6 may take at most 26 bytes, so that "
                 "\",,\" ends in column 33 and the level starts in column 34: shorten it",
             at(5,
                "the full-width last line by 1 column (its key and description take 59 "
                "bytes)"),
             "menus/SFMAIN.MNU: note: at level 20 the main menu shows 5 entries (of 5 lines)",
             "menus/SFFILE.MNU: note: at level 20 the file menu shows 1 entry (of 1 line)",
             "menus/SFMSG.MNU: note: at level 20 the message menu shows 1 entry (of 1 line)",
             "talvorik-lint: 4 warnings"}),
      result.out));
}

// A wide entry above the level is never shown, so only the empty menu is
// told; without a level neither is.
TEST(LintLevel, MenuWithoutEntriesAtTheLevel) {
  TempDir dir;
  Board board = CleanBoard();
  // The two digits start in column 34, so the level is 99 and the entry stays closed at level 20.
  board.main_menu = CrLfLines({"   W " + std::string(28, 'w') + "99,,"});
  board.Write(dir.path());
  RunResult result = Lint(dir.path(), {"talvorik.cfg", "20"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Lines({"menus/SFMAIN.MNU:1: warning: at level 20 the main menu shows no entry: its "
             "screens hold only the frame and the title",
             "menus/SFMAIN.MNU: note: at level 20 the main menu shows 0 entries (of 1 line)",
             "menus/SFFILE.MNU: note: at level 20 the file menu shows 1 entry (of 1 line)",
             "menus/SFMSG.MNU: note: at level 20 the message menu shows 1 entry (of 1 line)",
             "talvorik-lint: 1 warning"}),
      result.out));
  // The board is the same and only the level argument is gone. Without it there are no notes
  // either, so the output is the summary alone and the status is 0.
  result = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(0, result.status);
  EXPECT_TRUE(SameBytes(kSummaryClean + "\n", result.out));
}

// --- In-process: the level argument and a menu at its level -----------------

TEST(LevelChecks, LevelArgument) {
  // An empty result means the argument is accepted as it stands, in decimal or in hexadecimal with
  // a leading $.
  EXPECT_TRUE(CheckLevelArgument("20").empty());
  EXPECT_TRUE(CheckLevelArgument("$14").empty());
  // A sign alone has no digit: no number.
  for (const std::string level : {"ABC", "-", "+", "$", "-$"})
    EXPECT_EQ((std::vector<std::string>{"<command-line>: warning: level \"" + level +
                                        "\" is not a number, so the generator uses level 0"}),
              LinesOf(CheckLevelArgument(level)));
  // The range is that of a signed 16-bit number. A value outside it still counts as a number, so
  // the finding names the wrapped level and not level 0.
  EXPECT_EQ((std::vector<std::string>{
                "<command-line>: warning: level \"70000\" is outside -32768 to 32767: the number "
                "rule wraps it to 4464, so the screens list the entries open to level 4464"}),
            LinesOf(CheckLevelArgument("70000")));
}

// The note counts the entries open to the level among the lines read.
TEST(LevelChecks, EntriesAtTheLevelOfTheReadRecord) {
  TempDir dir;
  const LintedConfig linted = ReadLines(dir, CleanConfigLines());
  const std::vector<talvorik::shared::RunMenu> menus = talvorik::shared::MenusOfRun(linted.config);
  // This has to be an ASSERT: the test must stop here when there is no menu, since menus[0] is
  // read below.
  ASSERT_FALSE(menus.empty());
  // The levels 0 and 10 lie on either side of 5, so level 5 opens Alpha only, while level 20 opens
  // both.
  const DefinitionText text =
      DefinitionOf("menus/SFMAIN.MNU",
                   {DefinitionLineText('A', "Alpha", "0"), DefinitionLineText('B', "Beta", "10")});
  // The note comes back as the return value and findings go through the pointer, so a hidden entry
  // alone changes the count without adding a finding. Each call gets its own vector, which keeps
  // the findings of the two levels apart.
  std::vector<Finding> at_five;
  EXPECT_EQ("at level 5 the main menu shows 1 entry (of 2 lines)",
            CheckEntriesAtLevel(text, menus[0], "5", &at_five));
  EXPECT_TRUE(at_five.empty());
  std::vector<Finding> at_twenty;
  EXPECT_EQ("at level 20 the main menu shows 2 entries (of 2 lines)",
            CheckEntriesAtLevel(text, menus[0], "20", &at_twenty));
}
