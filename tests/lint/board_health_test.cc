// The health of a live board: its screens on disk against what a run
// writes now, each stale, cut-short or unwritable screen and each leftover
// temporary file told with what it means and the command that mends it.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lint/lint_run.h"

// --- A live board's health ---------------------------------------------------

// The clean board with the check on and its screens of level 20 written by
// talvorik, changed as each case says: the lint tells each screen that is
// not what a run writes now with what it means and the command that mends
// it; a healthy board, where the check's stop is a note, lints with 0.
TEST(LintHealth, ScreensOfALiveBoard) {
  const std::string check_stop =
      "talvorik.cfg:27: note: at level 20 the existing-screen check finds "
      "\"screens/MAIN20.CLR\", so a run with this level ends there and writes nothing";
  const std::string stale =
      ": not what a run writes now (the definitions or the configuration changed since)";
  const std::string cut = ": cut short (a run stopped while it wrote it, or the disk was full)";
  const std::string longer =
      ": bytes after its bottom line (an LF or a byte 26 appended to it, as printf '\\n' >> "
      "or an editor that ends a file with Ctrl-Z leaves them)";
  const struct {
    const char* name;
    std::function<void(const std::string& dir)> change;
    std::vector<std::string> level;
    std::string out;
  } cases[] = {
      {"healthy, with the level", [](const std::string&) {}, {"20"},
       kNotes20 + Lines({check_stop + "; the level's screens are current", kSummaryClean})},
      {"healthy, without a level", [](const std::string&) {}, {}, kSummaryClean + "\n"},
      {"healthy, the run record's name taken by a directory",
       [](const std::string& dir) {
         ::unlink((dir + "/TALV1.DAT").c_str());
         ::mkdir((dir + "/TALV1.DAT").c_str(), 0755);
       },
       {"20"},
       kNotes20 + Lines({check_stop + "; the level's screens are current", kSummaryClean})},
      {"main menu edited",
       [](const std::string& dir) {
         WriteFile(dir + "/menus/SFMAIN.MNU",
                   CrLfLines({DefinitionLineText('A', "Alpha", "0"),
                              DefinitionLineText('B', "Bets", "10")}));
       },
       {},
       Findings({"screens/MAIN20.CLR and .BBS, 2 files: warning" + stale +
                     ": with the check on, callers of level 20 keep seeing the old menu; "
                     "talvorik-refresh talvorik.cfg mends them"})},
      {"message screen cut short",
       [](const std::string& dir) {
         WriteFile(dir + "/screens/MSG20.CLR", ReadFile(dir + "/screens/MSG20.CLR").substr(0, 10));
       },
       {"20"},
       kNotes20 + Lines({check_stop + ", and leaves the screens below as they are",
                         "screens/MSG20.CLR: warning" + cut +
                             ": with the check on, callers of level 20 keep seeing a broken "
                             "menu; talvorik-refresh talvorik.cfg 20 mends it",
                         "talvorik-lint: 1 warning"})},
      // Bytes after the bottom line leave the screen whole.
      {"an LF and a byte 26 appended",
       [](const std::string& dir) {
         WriteFile(dir + "/screens/MAIN20.CLR", ReadFile(dir + "/screens/MAIN20.CLR") + "\n");
         WriteFile(dir + "/screens/FILE20.BBS", ReadFile(dir + "/screens/FILE20.BBS") + "\x1a");
       },
       {},
       Findings({"screens/MAIN20.CLR: warning" + longer +
                     ": with the check on, callers of level 20 keep seeing them after the "
                     "menu; talvorik-refresh talvorik.cfg mends it",
                 "screens/FILE20.BBS: warning" + longer +
                     ": with the check on, callers of level 20 keep seeing them after the "
                     "menu; talvorik-refresh talvorik.cfg mends it"})},
      // An edit that no definition lines compose, here a longer description
      // whose padding was not shortened, is the sysop's own.
      {"a screen changed by hand",
       [](const std::string& dir) {
         std::string screen = ReadFile(dir + "/screens/MAIN20.BBS");
         screen.replace(screen.find("Alpha"), 5, "Alpha and more");
         WriteFile(dir + "/screens/MAIN20.BBS", screen);
       },
       {},
       Findings({"screens/MAIN20.BBS: warning: changed by hand: no definition lines compose "
                 "it, and a refresh writes what menus/SFMAIN.MNU gives, so put the change "
                 "there first: with the check on, callers of level 20 keep seeing the edited "
                 "menu; talvorik-refresh talvorik.cfg mends it"})},
      // A logon script that gives the level as "020" once writes a second
      // set of screens for level 20.
      {"level 20 also given as 020",
       [](const std::string& dir) {
         Board board = WithConfig({{27, "Y"}});
         board.level = "020";
         board.Run(dir);
       },
       {},
       Findings({"screens/MAIN020.CLR: warning: the level texts \"020\" and \"20\" are one "
                 "level, 20, but a run names its screens by the text as given, so each has "
                 "screens of its own: the logon script passes the level in more than one "
                 "form; pass it as \"20\" only, and remove the others: rm screens/MAIN020.CLR "
                 "screens/MAIN020.BBS screens/FILE020.CLR screens/FILE020.BBS "
                 "screens/MSG020.CLR screens/MSG020.BBS"})},
      {"a screen missing behind the one the check finds",
       [](const std::string& dir) { ::unlink((dir + "/screens/FILE20.BBS").c_str()); },
       {},
       Findings({"screens/FILE20.BBS: warning: missing, and with the check on every run of "
                 "level 20 stops at \"screens/MAIN20.CLR\" before it writes it: callers of "
                 "level 20 get no file menu; talvorik-refresh talvorik.cfg mends it"})},
      // As the refresh's --check tells them, but a note: every run writes
      // its level's screens.
      {"the check off: stale screens are written anew by the next run",
       [](const std::string& dir) {
         std::vector<std::string> lines = CleanConfigLines();
         WriteFile(dir + "/talvorik.cfg", CrLfLines(lines));
         WriteFile(dir + "/menus/SFMSG.MNU", CrLfLines({DefinitionLineText('M', "Mall", "0", 35)}));
       },
       {},
       Lines({"screens/MSG20.CLR and .BBS, 2 files: note" + stale +
                  ": with the check off, the next run of level 20 writes them anew; "
                  "talvorik-refresh --check tells them as \"would be written (is stale)\"",
              kSummaryClean})},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const Board board = WithConfig({{27, "Y"}});
    ASSERT_EQ(0, board.Run(dir.path()).status) << c.name;
    c.change(dir.path());
    const auto before = TreeOf(dir.path());
    std::vector<std::string> args{"talvorik.cfg"};
    args.insert(args.end(), c.level.begin(), c.level.end());
    const RunResult result = Lint(dir.path(), args);
    EXPECT_EQ(c.out.find(": warning: ") == std::string::npos ? 0 : 1, result.status) << c.name;
    EXPECT_TRUE(SameBytes(c.out, result.out)) << c.name;
    EXPECT_EQ("", result.err) << c.name;
    EXPECT_EQ(before, TreeOf(dir.path())) << c.name;
  }
}

// A screen the lint may not read is a file it could not read (status 2).
TEST(LintHealth, UnreadableScreen) {
  TempDir dir;
  ASSERT_EQ(0, WithConfig({{27, "Y"}}).Run(dir.path()).status);
  ASSERT_EQ(0, ::chmod((dir / "screens/FILE20.CLR").c_str(), 0));
  for (const std::string& path : {dir.path(), dir / "screens", dir / "menus"})
    ::chmod(path.c_str(), 0755);
  std::vector<std::string> argv = RunAsUnprivileged(LintPath());
  argv.push_back("talvorik.cfg");
  RunOptions options;
  options.cwd = dir.path();
  const RunResult result = RunProgram(argv, options);
  EXPECT_EQ(2, result.status);
  EXPECT_EQ("talvorik-lint: cannot read screens/FILE20.CLR: Permission denied\n", result.err);
}

// The mend names the level as the refresh must be given it after CONFIG,
// where every argument is a level as it stands: quoted for the shell where
// it needs it, never with "./" before it, though it begins with "-".
TEST(LintHealth, TheMendGivesTheLevelAsItStands) {
  const struct {
    const char* level;
    const char* screen;  // the main colour screen of the level
    const char* word;    // the level in the mend
  } cases[] = {
      {"-5", "screens/MAIN-5.CLR", "-5"},
      {"-$1F", "screens/MAIN-$1F.CLR", "'-$1F'"},
      {" 5", "screens/MAIN 5.CLR", "' 5'"},
  };
  const std::string cut = ": warning: cut short (a run stopped while it wrote it, or the disk was full)";
  for (const auto& c : cases) {
    TempDir dir;
    Board board = WithConfig({{27, "Y"}});
    board.level = c.level;
    ASSERT_EQ(0, board.Run(dir.path()).status) << c.level;
    WriteFile(dir / c.screen, ReadFile(dir / c.screen).substr(0, 10));
    const RunResult result = Lint(dir.path(), {"talvorik.cfg", c.level});
    EXPECT_EQ(1, result.status) << c.level;
    const std::string finding = std::string(c.screen) + cut +
                                ": with the check on, callers of level " + c.level +
                                " keep seeing a broken menu; talvorik-refresh talvorik.cfg " +
                                c.word + " mends it\n";
    EXPECT_NE(std::string::npos, result.out.find("\n" + finding)) << finding << result.out;
  }
}

// The example with the screens of levels 0 to 255 and one edit of the main
// menu: one line per band of levels of that menu, with its count of files
// and the one command that mends them all, not one line per screen.
TEST(LintHealth, AStaleBoardIsToldPerBandOfLevels) {
  TempDir dir;
  std::filesystem::copy(std::string(TALVORIK_SOURCE_DIR) + "/examples", dir.path(),
                        std::filesystem::copy_options::recursive);
  RunOptions options;
  options.cwd = dir.path();
  ASSERT_EQ(0, RunProgram({std::string(TALVORIK_REFRESH_BINARY), "-q", "talvorik.cfg", "0..255"},
                          options)
                   .status);
  const std::string main_menu = dir / "menus/SFMAIN.MNU";
  std::string text = ReadFile(main_menu);
  text.replace(text.find("Message centre"), 14, "Message center");
  WriteFile(main_menu, text);
  const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(1, result.status);
  const struct {
    const char* names;  // the level part of the names
    int files;
    const char* levels;
  } bands[] = {{"{0..4}", 10, "levels 0 to 4"},       {"{5..9}", 10, "levels 5 to 9"},
               {"{10..19}", 20, "levels 10 to 19"},   {"{20..29}", 20, "levels 20 to 29"},
               {"{30..99}", 140, "levels 30 to 99"},  {"{100..199}", 200, "levels 100 to 199"},
               {"{200..254}", 110, "levels 200 to 254"}, {"255", 2, "level 255"}};
  std::vector<std::string> lines;
  for (const auto& band : bands)
    lines.push_back(std::string("screens/MAIN") + band.names + ".CLR and .BBS, " +
                    std::to_string(band.files) +
                    " files: warning: not what a run writes now (the definitions or the "
                    "configuration changed since): with the check on, callers of " +
                    band.levels + " keep seeing the old menu; talvorik-refresh talvorik.cfg "
                    "mends them");
  lines.push_back("talvorik-lint: 8 warnings");
  EXPECT_TRUE(SameBytes(Lines(lines), result.out));
}
