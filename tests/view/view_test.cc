// End-to-end tests of talvorik-view: the built tool runs on boards written
// into temporary directories, and what it shows is compared byte for byte
// with the files that talvorik writes for the same board.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "faults/fault_support.h"
#include "screens/entry_layout.h"
#include "screens/style_tables.h"
#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::shared;
using namespace talvorik::screens;

namespace {

namespace fs = std::filesystem;

std::string ViewPath() { return TALVORIK_VIEW_BINARY; }
std::string SourceDir() { return TALVORIK_SOURCE_DIR; }

RunResult View(const std::string& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv{ViewPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, {.cwd = dir});
}

// The screens of level in screens_dir, in the order of the run (main, file,
// message), joined: what --raw shows (.CLR) or --raw --plain (.BBS).
std::string WrittenScreens(const std::string& screens_dir, const std::string& level,
                           const std::string& extension) {
  std::string joined;
  for (const char* stem : {"MAIN", "FILE", "MSG"}) {
    const std::string path = screens_dir + "/" + stem + level + extension;
    if (FileExists(path)) joined += ReadFile(path);
  }
  return joined;
}

// Where the shell finds a program; empty when it is not installed.
std::string ProgramPath(const std::string& name) {
  const RunResult found = RunProgram({"/bin/sh", "-c", "command -v \"$0\"", name}, {.cwd = "/"});
  std::string path = found.status == 0 ? found.out : "";
  while (!path.empty() && path.back() == '\n') path.pop_back();
  return path;
}

// What libvterm's own unterm command shows of a screen file on a terminal of
// 80 columns and rows lines, its bytes converted from code page 437 by the
// iconv command first: every line that scrolled away, then the terminal's
// lines, the empty lines at its end left out.
std::string UntermText(const TempDir& scratch, const std::string& bytes, int rows = 24) {
  WriteFile(scratch / "cp437", bytes);
  const RunResult converted =
      RunProgram({ProgramPath("iconv"), "-f", "CP437", "-t", "UTF-8", "-o", scratch / "utf8",
                  scratch / "cp437"},
                 {.cwd = scratch.path()});
  EXPECT_EQ(0, converted.status) << converted.err;
  const RunResult shown = RunProgram(
      {ProgramPath("unterm"), "-c", "80", "-l", std::to_string(rows), scratch / "utf8"},
      {.cwd = scratch.path()});
  EXPECT_EQ(0, shown.status) << shown.err;
  std::string text = shown.out;
  while (text.ends_with("\n\n")) text.pop_back();
  return text == "\n" ? "" : text;
}

// The view's text without its colour sequences and mark lines; fails the
// test on any other escape sequence.
std::string WithoutColorsAndMarks(const std::string& shown) {
  static const std::regex kColor("\x1b\\[0(;1)?(;3[0-7])?m");
  const std::string text = std::regex_replace(shown, kColor, "");
  EXPECT_EQ(std::string::npos, text.find('\x1b')) << "an escape sequence the view did not make";
  std::string kept;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("-- ")) kept += line + "\n";
  return kept;
}

// The sample configuration with one entry in each menu.
Board OneEntryEach() {
  Board board;
  board.main_menu = DefinitionLine('A', "Alpha", "0");
  board.file_menu = DefinitionLine('L', "List", "0");
  board.message_menu = DefinitionLine('R', "Read", "0", 35);
  return board;
}

// --- Random boards ------------------------------------------------------

template <typename T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

int Below(std::mt19937& random, int n) {
  return std::uniform_int_distribution<int>(0, n - 1)(random);
}

// Text bytes a title or a description may hold: letters, blanks, dots and
// commas, and code page 437 bytes above 127.
std::string RandomText(std::mt19937& random, int length) {
  static const char kBytes[] = "abcXYZ .,..  01\x80\xb3\xba\xdb\xe1\xfe";
  std::string text;
  for (int i = 0; i < length; ++i) text += kBytes[Below(random, sizeof kBytes - 1)];
  return text;
}

const char* const kLevels[] = {"0", "5", "20", "-3", "$14", "255", "ABC", "  7", "-32768",
                               "32767", "$FFFF", "1.5", ""};

// One definition file: well-formed lines of every level, lines too wide for
// their column, malformed and overlong lines, now and then a byte 26, a
// lone LF or a last line without its line end.
std::string RandomDefinitions(std::mt19937& random, int level_column) {
  std::string file;
  const int lines = Below(random, 24);
  for (int i = 0; i < lines; ++i) {
    const int shape = Below(random, 20);
    if (shape == 0) {
      file += RandomText(random, Below(random, 6));  // too short for any field
    } else if (shape == 1) {
      file += std::string(260 + Below(random, 60), 'L');  // cut at 255
    } else if (shape == 2) {
      file += "   K no double comma here              0,";
    } else {
      const int width = shape < 17 ? Below(random, 28) : Below(random, 80);
      file += DefinitionLineText("ABCmq !?"[Below(random, 8)], RandomText(random, width),
                                 Pick(random, kLevels), level_column);
    }
    const int end = Below(random, 40);
    if (i + 1 == lines && end < 8) break;  // the last line ends the file
    file += end == 0 ? "\n" : end == 1 ? "\r" : "\r\n";
    if (end == 2) file += "\x1a" + DefinitionLineText('Z', "Never read", "0", level_column);
    if (end == 2) break;
  }
  return file;
}

Board RandomBoard(std::mt19937& random) {
  static const char* const kStyles[] = {"NONE", "SINGLE", "DOUBLE", "Double", ""};
  static const char* const kColors[] = {"BLACK", "RED",    "GREEN",  "BROWN",   "BLUE",   "MAGNETA",
                                        "CYAN",  "GREY",   "PINK",   "LTGREEN", "YELLOW", "LTBLUE",
                                        "PURPLE", "LTCYAN", "WHITE", "MAGENTA", ""};
  Board setup;
  const char* const keywords[] = {"MAIN", "FILE", "MESSAGE"};
  for (int menu = 0; menu < 3; ++menu) {
    setup.config[2 + menu] = Below(random, 4) == 0 ? "off" : keywords[menu];
    const std::size_t block = 5 + 7 * menu;
    setup.config[block] = RandomText(random, Below(random, 76));
    setup.config[block + 1] = Pick(random, kStyles);
    for (std::size_t color = 2; color < 7; ++color) setup.config[block + color] = Pick(random, kColors);
  }
  setup.main_menu = RandomDefinitions(random, 34);
  setup.file_menu = RandomDefinitions(random, 34);
  setup.message_menu = RandomDefinitions(random, 35);
  // A missing definition file stops both tools alike; that is a test of
  // its own. Every file here exists, if only empty.
  for (std::string* file : {&setup.main_menu, &setup.file_menu, &setup.message_menu})
    if (file->empty()) *file = "\r\n";
  return setup;
}

// --raw and --raw --plain in dir, where talvorik has written the screens of
// level into screens_dir.
void ExpectRawIsWritten(const std::string& dir, const std::string& screens_dir,
                        const std::string& level, const std::string& name) {
  const RunResult color = View(dir, {"--raw", "talvorik.cfg", level});
  const RunResult plain = View(dir, {"talvorik.cfg", level, "--plain", "--raw"});
  EXPECT_EQ(0, color.status) << name << ": " << color.err;
  EXPECT_EQ(0, plain.status) << name << ": " << plain.err;
  EXPECT_TRUE(SameBytes(WrittenScreens(screens_dir, level, ".CLR"), color.out))
      << name << " at level " << level << ": colour screens";
  EXPECT_TRUE(SameBytes(WrittenScreens(screens_dir, level, ".BBS"), plain.out))
      << name << " at level " << level << ": plain screens";
}

}  // namespace

TEST(ViewRaw, IsWhatTalvorikWritesForEveryGoldenCase) {
  for (const GoldenCase& c : GoldenCases()) {
    TempDir dir;
    CopyGoldenBoard(c, dir.path());
    ExpectRawIsWritten(dir.path(), c.screens_dir, c.level, c.name);
  }
}

TEST(ViewRaw, IsWhatTalvorikWritesForRandomBoards) {
  // A fixed seed: a failing board is drawn again by the same run.
  std::mt19937 random(16);
  const char* const levels[] = {"0", "20", "-1", "$14", "ABC", "255", "-32768", "32767", "007", " 5"};
  for (int board = 0; board < 120; ++board) {
    Board setup = RandomBoard(random);
    setup.level = Pick(random, levels);
    TempDir dir;
    const RunResult run = setup.Run(dir.path());
    ASSERT_EQ(0, run.status) << "random board " << board << ": " << run.out;
    ExpectRawIsWritten(dir.path(), dir / "screens", setup.level, "random board " + std::to_string(board));
    if (HasFailure()) return;  // the first failing board tells enough
  }
}

TEST(ViewText, ShowsEachScreenAsATerminalDoesUnderItsHeading) {
  if (ProgramPath("unterm").empty()) GTEST_SKIP() << "unterm (Debian package libvterm-bin) is not installed";
  // The sample board: a double, a single and an unframed (NUL) menu, and
  // control bytes that act on the terminal. (unterm leaves out the cells a
  // TAB passes over; the page test has one.)
  Board setup;
  setup.main_menu = DefinitionLine('A', "Alpha \x82t\xe9", "0") + DefinitionLine('B', "Be\x07ta", "0") +
                    DefinitionLine('C', "Back\bspace", "0");
  setup.file_menu = DefinitionLine('L', "List", "0");
  setup.message_menu = DefinitionLine('R', "Read", "0", 35) + DefinitionLine('Q', "Quit", "0", 35);
  setup.level = "7";
  TempDir dir;
  ASSERT_EQ(0, setup.Run(dir.path()).status);
  TempDir scratch;
  for (const int rows : {24, 5}) {
    for (const bool plain : {false, true}) {
      const std::string extension = plain ? ".BBS" : ".CLR";
      std::string expected;
      for (const char* menu : {"main", "file", "message"}) {
        const std::string stem = menu == std::string("main") ? "MAIN" : menu == std::string("file") ? "FILE" : "MSG";
        const std::string file = "screens/" + stem + "7" + extension;
        expected += "== " + std::string(menu) + " menu: " + file + "\n" +
                    UntermText(scratch, ReadFile(dir / file), rows);
      }
      std::vector<std::string> args{"--rows", std::to_string(rows), "talvorik.cfg", "7"};
      if (plain) args.insert(args.begin(), "--plain");
      const RunResult shown = View(dir.path(), args);
      EXPECT_EQ(0, shown.status) << shown.err;
      EXPECT_TRUE(SameBytes(expected, WithoutColorsAndMarks(shown.out))) << extension << " " << rows;
      if (plain) {
        EXPECT_EQ(std::string::npos, shown.out.find('\x1b'));
      }
    }
  }
}

TEST(ViewText, TheMessageMenusTitleStandsWhereATerminalShowsIt) {
  // The unframed style's NUL frame bytes are dropped by the terminal: the
  // title starts in column 29, not 30.
  TempDir dir;
  fs::copy(SourceDir() + "/examples", dir.path(), fs::copy_options::recursive);
  const RunResult shown = View(dir.path(), {"--plain", "talvorik.cfg", "20"});
  ASSERT_EQ(0, shown.status) << shown.err;
  const std::string title_line = std::string(28, ' ') + "Message Centre" + std::string(29, ' ') + "\n";
  const std::size_t heading = shown.out.find("== message menu: screens/MSG20.BBS\n");
  ASSERT_NE(std::string::npos, heading) << shown.out;
  EXPECT_TRUE(SameBytes("     \n" + title_line + "     \n",
                        shown.out.substr(heading + 35, 6 + title_line.size() + 6)));
}

// The example's colours as the view gives them: the file menu's frame in
// normal green and its title in bold white, the message menu's title in
// bold magenta up to its trailing blanks; every row ends in the default
// colour, so that none runs into the next row or heading.
TEST(ViewText, RowsShowTheirColoursAndEndInTheDefault) {
  TempDir dir;
  fs::copy(SourceDir() + "/examples", dir.path(), fs::copy_options::recursive);
  const RunResult shown = View(dir.path(), {"talvorik.cfg", "20"});
  ASSERT_EQ(0, shown.status) << shown.err;
  const std::string blanks_23(23, ' ');
  const std::string blanks_28(28, ' ');
  const std::string blanks_29(29, ' ');
  const std::string rows[] = {
      // The main menu's bottom corner, then the next heading.
      "\xe2\x95\x90\xe2\x95\x9d\x1b[0m\n== file menu: screens/FILE20.CLR\n",
      "\n     \x1b[0;32m\xe2\x94\x82" + blanks_23 + "\x1b[0;1;37mFile Libraries" + blanks_29 +
          "\x1b[0;32m\xe2\x94\x82\x1b[0m\n",
      "\n" + blanks_28 + "\x1b[0;1;35mMessage Centre" + blanks_29 + "\x1b[0m\n",
  };
  for (const std::string& row : rows)
    EXPECT_NE(std::string::npos, shown.out.find(row)) << row << "\nis not in\n" << shown.out;
}

TEST(ViewText, SequencesInTheBoardReachTheSysopsTerminalOnlyAsTheViewsColours) {
  Board setup;
  setup.main_menu = DefinitionLine('A', "Reset \x1b" "c here", "0") +
                    DefinitionLine('B', "Clear \x1b[2J \x1b[7mreverse\x1b[0m", "0") +
                    DefinitionLine('C', "Title \x1b]0;owned\x07 bell", "0");
  setup.config[5] = "Main \x1b[5mblink";
  // The screens' names, in the headings, hold ESC c too.
  setup.config[1] = "scr\x1b" "c/";
  TempDir dir;
  setup.Write(dir.path());
  ::mkdir((dir / "scr\x1b" "c").c_str(), 0755);
  for (const char* form : {"--rows=24", "--plain"}) {
    const RunResult shown = View(dir.path(), {form, "talvorik.cfg", "20"});
    ASSERT_EQ(0, shown.status) << shown.err;
    static const std::regex kViewColor("\x1b\\[0(;1)?(;3[0-7])?m");
    const std::string rest = std::regex_replace(shown.out, kViewColor, "");
    EXPECT_EQ(std::string::npos, rest.find('\x1b')) << form << "\n" << shown.out;
    for (char c : rest)
      EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << form << ": byte " << int{c};
    // ESC c and ESC [2J cleared the caller's screen: the title above them
    // is gone, the entry after them stands. The heading shows the name's
    // ESC as the diagnostics do.
    EXPECT_NE(std::string::npos, rest.find("== main menu: scr\\x1Bc/MAIN20")) << rest;
    EXPECT_EQ(std::string::npos, rest.find("Main blink")) << rest;
    EXPECT_NE(std::string::npos, rest.find("Title  bell")) << rest;
  }
  // The list of levels names each entry by its key and description: their
  // control bytes are shown, never sent.
  const RunResult levels = View(dir.path(), {"--levels", "talvorik.cfg"});
  ASSERT_EQ(0, levels.status) << levels.err;
  EXPECT_EQ(std::string::npos, levels.out.find('\x1b')) << levels.out;
  EXPECT_NE(std::string::npos, levels.out.find("  + A Reset \\x1Bc here\n")) << levels.out;
  EXPECT_NE(std::string::npos, levels.out.find("  + C Title \\x1B]0;owned\\x07 bell\n"))
      << levels.out;
}

TEST(ViewText, AScreenTallerThanTheTerminalIsShownWholeAndSaysWhatScrollsAway) {
  Board setup;
  for (int i = 0; i < 40; ++i) setup.main_menu += DefinitionLine('A' + i % 26, "Entry " + std::to_string(i), "0");
  TempDir dir;
  setup.Write(dir.path());
  const RunResult shown = View(dir.path(), {"--plain", "talvorik.cfg", "20"});
  ASSERT_EQ(0, shown.status) << shown.err;
  const std::string expected_start =
      "== main menu: screens/MAIN20.BBS\n"
      "-- 24 lines: on a 24-line terminal the first line scrolls away; these lines scroll away:\n"
      "     \xe2\x95\x94";
  EXPECT_TRUE(shown.out.starts_with(expected_start)) << shown.out.substr(0, 300);
  EXPECT_NE(std::string::npos, shown.out.find("\xe2\x95\x97\n-- the terminal's 24 lines begin here:\n     \xe2\x95\x91 "))
      << shown.out.substr(0, 600);
  // On a taller terminal nothing scrolls away.
  const RunResult tall = View(dir.path(), {"--plain", "--rows", "25", "talvorik.cfg", "20"});
  EXPECT_EQ(std::string::npos, tall.out.find("\n-- ")) << tall.out.substr(0, 300);
  // Nor on its page.
  const RunResult tall_page =
      View(dir.path(), {"--rows", "25", "--html", dir / "tall", "talvorik.cfg", "20"});
  ASSERT_EQ(0, tall_page.status) << tall_page.err;
  EXPECT_EQ(std::string::npos, ReadFile(dir / "tall/main.html").find("<p class=\"scrolls\">"));
  // The page marks the same line.
  const RunResult html = View(dir.path(), {"--html", dir / "pages", "talvorik.cfg", "20"});
  ASSERT_EQ(0, html.status) << html.err;
  const std::string page = ReadFile(dir / "pages/main.html");
  EXPECT_NE(std::string::npos,
            page.find("<p class=\"scrolls\">24 lines: on a 24-line terminal the first line "
                      "scrolls away: the marked lines scroll away</p>\n<pre class=\"screen scrolled\">\n"))
      << page;
}

TEST(ViewText, ScreensSharingOneNameAfterTheCutAreShownWhole) {
  // 8 + 4 + 67 = 79: both screen names lose their extension, and talvorik's
  // one file ends as the plain screen, whole. The view shows each screen as
  // it is composed: the plain one is the file, byte for byte.
  Board setup;
  setup.config[3] = setup.config[4] = "off";
  setup.main_menu = DefinitionLine('A', "Alpha", "0");
  const std::string level(67, '1');
  setup.level = level;
  TempDir dir;
  ASSERT_EQ(0, setup.Run(dir.path()).status);

  // Each screen as it is composed, kept as bytes in fixtures/.
  const auto screen = [](const std::string& name) {
    return ReadFile(std::string(TALVORIK_SOURCE_DIR) + "/tests/view/fixtures/" + name);
  };
  const RunResult color = View(dir.path(), {"--raw", "talvorik.cfg", level});
  const RunResult plain = View(dir.path(), {"--raw", "--plain", "talvorik.cfg", level});
  EXPECT_TRUE(SameBytes(screen("cut_at_79_colour"), color.out));
  EXPECT_TRUE(SameBytes(screen("cut_at_79_plain"), plain.out));
  EXPECT_TRUE(SameBytes(plain.out, ReadFile(dir / ("screens/MAIN" + level))));

  const RunResult shown = View(dir.path(), {"talvorik.cfg", level});
  EXPECT_TRUE(shown.out.starts_with("== main menu: screens/MAIN" + level +
                                    " (cut to 79 bytes, the colour and plain screens share this "
                                    "name: talvorik's file holds the plain screen)"))
      << shown.out.substr(0, 200);
}

TEST(ViewBoard, NothingIsWritten) {
  // The check is on and the colour screens of the level exist: talvorik
  // would stop there, or else write its run record and the screens.
  Board setup = OneEntryEach();
  setup.config[26] = "Y";
  TempDir dir;
  const std::string board = dir / "board";
  ::mkdir(board.c_str(), 0755);
  WriteFile(board + "/talvorik.cfg", CrLfLines(setup.config));
  WriteFile(board + "/menus/SFMAIN.MNU", setup.main_menu);
  WriteFile(board + "/menus/SFFILE.MNU", setup.file_menu);
  WriteFile(board + "/menus/SFMSG.MNU", setup.message_menu);
  WriteFile(board + "/screens/MAIN20.CLR", "an old screen\r\n");
  const Tree before = Snapshot(board);

  const std::vector<std::vector<std::string>> forms = {
      {"talvorik.cfg", "20"},
      {"--plain", "talvorik.cfg", "20"},
      {"--raw", "talvorik.cfg", "20"},
      {"--levels", "talvorik.cfg"},
      {"--html", dir / "pages", "talvorik.cfg", "20"},
      {"--png", dir / "pictures", "talvorik.cfg", "20"},
  };
  for (const auto& args : forms) {
    std::vector<std::string> argv{ViewPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    const RunResult result = RunProgram(argv, {.cwd = board});
    // --png ends with 64 where this build has no libansilove or it cannot
    // be loaded.
    EXPECT_TRUE(result.status == 0 || (args[0] == "--png" && result.status == 64))
        << args[0] << ": " << result.status << " " << result.err;
    EXPECT_TRUE(SameTree(before, Snapshot(board))) << args[0];
  }
}

// Besides talvorik's report and status, standard error names the file and
// the reason, which the report does not.
TEST(ViewBoard, UnreadableFilesGiveTalvoriksReportAndStatus) {
  const auto ToReadError = [](const std::string& path) {
    // Reading a process's own memory at offset 0 fails with EIO.
    ::unlink(path.c_str());
    ASSERT_EQ(0, ::symlink("/proc/self/mem", path.c_str()));
  };
  const struct {
    const char* name;
    std::function<void(const std::string& root)> spoil;
    const char* err;  // what standard error says
  } cases[] = {
      {"no configuration", [](const std::string& root) { fs::remove(root + "/talvorik.cfg"); },
       "talvorik-view: cannot read talvorik.cfg: No such file or directory\n"},
      {"configuration is a directory",
       [](const std::string& root) {
         fs::remove(root + "/talvorik.cfg");
         fs::create_directory(root + "/talvorik.cfg");
       },
       "talvorik-view: cannot read talvorik.cfg: Is a directory\n"},
      {"no file menu definitions", [](const std::string& root) { fs::remove(root + "/menus/SFFILE.MNU"); },
       "talvorik-view: cannot read menus/SFFILE.MNU: No such file or directory\n"},
      {"main menu definitions are a directory",
       [](const std::string& root) {
         fs::remove(root + "/menus/SFMAIN.MNU");
         fs::create_directory(root + "/menus/SFMAIN.MNU");
       },
       "talvorik-view: cannot read menus/SFMAIN.MNU: Is a directory\n"},
      {"message menu definitions fail to read",
       [&](const std::string& root) { ToReadError(root + "/menus/SFMSG.MNU"); },
       "talvorik-view: cannot read menus/SFMSG.MNU: Input/output error\n"},
  };
  Board setup = OneEntryEach();
  for (const auto& c : cases) {
    TempDir generator_dir, view_dir;
    setup.Write(generator_dir.path());
    setup.Write(view_dir.path());
    c.spoil(generator_dir.path());
    c.spoil(view_dir.path());
    const RunResult talvorik = RunTool({"talvorik.cfg", "20"}, {.cwd = generator_dir.path()});
    ASSERT_NE(0, talvorik.status) << c.name;
    ASSERT_TRUE(talvorik.out.starts_with("Runtime error ")) << c.name << ": " << talvorik.out;
    const std::vector<std::vector<std::string>> forms = {
        {"talvorik.cfg", "20"}, {"--raw", "talvorik.cfg", "20"}, {"--levels", "talvorik.cfg"}};
    for (const auto& args : forms) {
      const RunResult view = View(view_dir.path(), args);
      EXPECT_EQ(talvorik.status, view.status) << c.name << ", " << args[0];
      // The report alone: nothing of the menus read before the failure.
      EXPECT_TRUE(SameBytes(talvorik.out, view.out)) << c.name << ", " << args[0];
      EXPECT_EQ(c.err, view.err) << c.name << ", " << args[0];
    }
    EXPECT_EQ(std::vector<std::string>{}, ListDir(view_dir / "screens")) << c.name;
  }
}

TEST(ViewCommandLine, HelpVersionAndMistakes) {
  TempDir dir;
  Board setup = OneEntryEach();
  setup.Write(dir.path());
  for (const char* help : {"--help", "-h"}) {
    const RunResult result = View(dir.path(), {help});
    EXPECT_EQ(0, result.status) << help;
    EXPECT_TRUE(result.out.starts_with("Usage: talvorik-view [OPTION]... CONFIG LEVEL\n")) << help;
    EXPECT_EQ("", result.err) << help;
  }
  const RunResult version = View(dir.path(), {"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(std::string("talvorik-view ") + TALVORIK_VERSION + "\n", version.out);

  // Options may follow the arguments, and a negative level is no option.
  EXPECT_EQ(View(dir.path(), {"--raw", "--plain", "talvorik.cfg", "7"}).out,
            View(dir.path(), {"talvorik.cfg", "--plain", "7", "--raw"}).out);
  // An option given twice is taken once.
  EXPECT_EQ(View(dir.path(), {"--raw", "--plain", "talvorik.cfg", "7"}).out,
            View(dir.path(), {"--raw", "--plain", "--raw", "--plain", "talvorik.cfg", "7"}).out);
  const RunResult negative = View(dir.path(), {"talvorik.cfg", "-$10", "--raw"});
  EXPECT_EQ(0, negative.status) << negative.err;
  EXPECT_EQ(View(dir.path(), {"--raw", "--", "talvorik.cfg", "-$10"}).out, negative.out);

  const struct {
    std::vector<std::string> args;
    const char* says;
  } mistakes[] = {
      {{}, "CONFIG and LEVEL are both needed"},
      {{"talvorik.cfg"}, "CONFIG and LEVEL are both needed"},
      {{"talvorik.cfg", "1", "2"}, "too many arguments"},
      {{"--raw", "--html", "out", "talvorik.cfg", "1"}, "--raw and --html cannot be used together"},
      {{"--levels"}, "--levels takes CONFIG alone"},
      {{"--levels", "talvorik.cfg", "1"}, "--levels takes CONFIG alone"},
      {{"--levels", "--plain", "talvorik.cfg"}, "--plain has no use with --levels"},
      {{"talvorik.cfg", "1", "--html"}, "--html needs a directory"},
      {{"--bogus", "talvorik.cfg", "1"}, "unknown option --bogus"},
      {{"-x", "talvorik.cfg", "1"}, "unknown option -x"},
      {{"--rows", "1", "talvorik.cfg", "1"}, "--rows takes a number of lines from 2 to 999, not '1'"},
      {{"--rows", "1000", "talvorik.cfg", "1"}, "--rows takes a number of lines from 2 to 999, not '1000'"},
      {{"--rows", "-5", "talvorik.cfg", "1"}, "--rows takes a number of lines from 2 to 999, not '-5'"},
      {{"talvorik.cfg", "1", "--rows"}, "--rows needs a number of lines"},
      // The terminal's height tells nothing of the exact bytes, the
      // pictures or the bands of levels.
      {{"--rows", "30", "--raw", "talvorik.cfg", "1"}, "--rows has no use with --raw"},
      {{"--png", "out", "--rows", "30", "talvorik.cfg", "1"}, "--rows has no use with --png"},
      {{"--rows=30", "--levels", "talvorik.cfg"}, "--rows has no use with --levels"},
  };
  for (const auto& m : mistakes) {
    const RunResult result = View(dir.path(), m.args);
    EXPECT_EQ(64, result.status) << m.says;
    EXPECT_EQ("", result.out) << m.says;
    EXPECT_EQ("talvorik-view: " + std::string(m.says) +
                  "\nTry 'talvorik-view --help' for more information.\n",
              result.err);
  }
}

TEST(ViewOutput, FailedWritesAreReported) {
  TempDir dir;
  Board setup = OneEntryEach();
  setup.Write(dir.path());
  const RunResult full = RunProgram(
      {"/bin/sh", "-c", "exec \"$0\" talvorik.cfg 7 >/dev/full", ViewPath()}, {.cwd = dir.path()});
  EXPECT_EQ(101, full.status);
  EXPECT_EQ("talvorik-view: cannot write standard output: No space left on device\n", full.err);

  WriteFile(dir / "a-file", "");
  const RunResult not_a_directory = View(dir.path(), {"--html", "a-file", "talvorik.cfg", "7"});
  EXPECT_EQ(1, not_a_directory.status);
  EXPECT_EQ("talvorik-view: cannot create the directory a-file: Not a directory\n", not_a_directory.err);

  ::mkdir((dir / "pages").c_str(), 0755);
  ::mkdir((dir / "pages/file.html").c_str(), 0755);
  const RunResult blocked = View(dir.path(), {"--html", "pages", "talvorik.cfg", "7"});
  EXPECT_EQ(1, blocked.status);
  EXPECT_EQ("talvorik-view: cannot write pages/file.html: Is a directory\n", blocked.err);
  EXPECT_TRUE(FileExists(dir / "pages/main.html"));
  EXPECT_FALSE(FileExists(dir / "pages/index.html"));
}

TEST(ViewOutput, MissingParentDirectoriesAreMadeAsMkdirP) {
  TempDir dir;
  Board setup = OneEntryEach();
  setup.Write(dir.path());
  const std::vector<std::string> pages = {"file.html", "index.html", "main.html", "message.html"};
  const struct {
    const char* directory;
    const char* made;  // the directory that then holds the pages
  } cases[] = {
      {"out/web/menus", "out/web/menus"},
      {"deep/er/", "deep/er"},
      {"./here//there", "here/there"},
      {"pages", "pages"},
  };
  for (const auto& c : cases) {
    const RunResult made = View(dir.path(), {"--html", c.directory, "talvorik.cfg", "7"});
    EXPECT_EQ(0, made.status) << c.directory << ": " << made.err;
    EXPECT_EQ("", made.err) << c.directory;
    EXPECT_EQ(pages, ListDir(dir / c.made)) << c.directory;
  }
  // Again into the same directories: nothing in the way.
  EXPECT_EQ(0, View(dir.path(), {"--html", "out/web/menus", "talvorik.cfg", "7"}).status);
  // An absolute name is made from the root.
  const std::string absolute = dir / "abs/a/b";
  EXPECT_EQ(0, View(dir.path(), {"--html", absolute, "talvorik.cfg", "7"}).status);
  EXPECT_EQ(pages, ListDir(absolute));
  // A file standing where a directory above it must go is named.
  WriteFile(dir / "a-file", "");
  const RunResult blocked = View(dir.path(), {"--html", "a-file/sub/pages", "talvorik.cfg", "7"});
  EXPECT_EQ(1, blocked.status);
  EXPECT_EQ("talvorik-view: cannot create the directory a-file/sub/pages: a-file: Not a directory\n",
            blocked.err);
  // --png makes its directory the same way, before it draws.
  const RunResult png = View(dir.path(), {"--png", "pictures/of/menus", "talvorik.cfg", "7"});
  if (png.status == 64 && png.err.find("--png cannot draw") != std::string::npos)
    GTEST_SKIP() << png.err;
  EXPECT_EQ(0, png.status) << png.err;
  EXPECT_EQ((std::vector<std::string>{"file.png", "main.png", "message.png"}),
            ListDir(dir / "pictures/of/menus"));
}

// index.html of level 20 where no menu is switched on: the heading alone.
const char kIndexOfNoMenu[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>The menu screens of level 20</title>\n"
    "<style>\n"
    "body { background: #000000; color: #aaaaaa; margin: 1em; }\n"
    "h1, ul { font-family: sans-serif; font-size: 1em; font-weight: normal; }\n"
    "a { color: #55ffff; }\n"
    "pre.screen {\n"
    "  font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", \"Noto Sans Mono\",\n"
    "    Menlo, Consolas, \"Courier New\", monospace;\n"
    "  font-size: 16px; line-height: 1.15; margin: 0;\n"
    "}\n"
    "pre.scrolled { background: #1c1c1c; border-bottom: 2px dashed #aa5500; }\n"
    "p.scrolls { font-family: sans-serif; color: #ffff55; }\n"
    ".black { color: #000000; }\n"
    ".red { color: #aa0000; }\n"
    ".green { color: #00aa00; }\n"
    ".brown { color: #aa5500; }\n"
    ".blue { color: #0000aa; }\n"
    ".magneta { color: #aa00aa; }\n"
    ".cyan { color: #00aaaa; }\n"
    ".grey { color: #555555; }\n"
    ".pink { color: #ff5555; }\n"
    ".ltgreen { color: #55ff55; }\n"
    ".yellow { color: #ffff55; }\n"
    ".ltblue { color: #5555ff; }\n"
    ".purple { color: #ff55ff; }\n"
    ".ltcyan { color: #55ffff; }\n"
    ".white { color: #ffffff; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>The menu screens of level 20</h1>\n"
    "</body>\n"
    "</html>\n";

TEST(ViewBoard, NoMenuSwitchedOnIsExplainedByItsLines) {
  const std::string ends =
      " (a switch must hold its keyword exactly: upper case, no blanks); "
      "talvorik-lint talvorik.cfg tells more\n";
  const struct {
    const char* name;
    std::vector<std::string> switches;  // lines 3 to 5
    std::string says;
  } cases[] = {
      {"lower case, a blank, empty",
       {"main", "FILE ", ""},
       "line 3 is \"main\", not \"MAIN\"; line 4 is \"FILE \", not \"FILE\"; "
       "line 5 is \"\", not \"MESSAGE\""},
      {"stems and control bytes",
       {"MSG", "\tFILE", "Message"},
       "line 3 is \"MSG\", not \"MAIN\"; line 4 is \"\\x09FILE\", not \"FILE\"; "
       "line 5 is \"Message\", not \"MESSAGE\""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Board setup = OneEntryEach();
    for (int i = 0; i < 3; ++i) setup.config[static_cast<std::size_t>(2 + i)] = c.switches[static_cast<std::size_t>(i)];
    setup.Write(dir.path());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--raw", "talvorik.cfg", "20"}, {"--levels", "talvorik.cfg"},
          {"--html", "pages", "talvorik.cfg", "20"}}) {
      const RunResult result = View(dir.path(), args);
      EXPECT_EQ(0, result.status) << c.name;
      EXPECT_EQ("", result.out) << c.name;
      EXPECT_TRUE(SameBytes("talvorik-view: talvorik.cfg: no menu is switched on, so talvorik "
                            "writes no screen: " + c.says + ends,
                            result.err))
          << c.name << ", " << args[0];
    }
    // The index of no page holds no list.
    EXPECT_EQ(std::vector<std::string>{"index.html"}, ListDir(dir / "pages")) << c.name;
    EXPECT_TRUE(SameBytes(kIndexOfNoMenu, ReadFile(dir / "pages/index.html"))) << c.name;
  }
}

TEST(ViewPng, DrawsTheExampleAsAnsiloveDoes) {
  TempDir dir;
  fs::copy(SourceDir() + "/examples", dir.path(), fs::copy_options::recursive);
  const RunResult result = View(dir.path(), {"--png", "pictures", "talvorik.cfg", "20"});
  if (result.status == 64 && result.err.find("--png cannot draw") != std::string::npos)
    GTEST_SKIP() << result.err;
  ASSERT_EQ(0, result.status) << result.err;
  EXPECT_EQ((std::vector<std::string>{"file.png", "main.png", "message.png"}), ListDir(dir / "pictures"));
  // The README's picture is ansilove's drawing of the main colour screen.
  EXPECT_TRUE(ReadFile(dir / "pictures/main.png") == ReadFile(SourceDir() + "/doc/main-menu.png"))
      << "main.png is not doc/main-menu.png";
  const std::string ansilove = ProgramPath("ansilove");
  if (ansilove.empty()) return;
  ASSERT_EQ(0, RunTool({"talvorik.cfg", "20"}, {.cwd = dir.path()}).status);
  for (const char* name : {"FILE", "MSG"}) {
    const std::string drawn = dir / (std::string(name) + ".png");
    ASSERT_EQ(0, RunProgram({ansilove, "-q", "-o", drawn, dir / ("screens/" + std::string(name) + "20.CLR")},
                            {.cwd = dir.path()})
                     .status);
    const std::string picture = dir / (name == std::string("FILE") ? "pictures/file.png" : "pictures/message.png");
    EXPECT_TRUE(ReadFile(drawn) == ReadFile(picture)) << picture << " differs from ansilove's";
  }
}

// The index links each menu's page and names the file talvorik writes for
// it, in UTF-8 like the page's heading.
TEST(ViewHtml, IndexLinksEachMenusPageAndNamesItsFile) {
  Board setup = OneEntryEach();
  setup.config[1] = "scr\x82/";  // code page 437's e with an acute accent
  TempDir dir;
  setup.Write(dir.path());
  const RunResult result = View(dir.path(), {"--html", "pages", "talvorik.cfg", "20"});
  ASSERT_EQ(0, result.status) << result.err;
  const std::string index = ReadFile(dir / "pages/index.html");
  const std::size_t body = index.find("<body>\n");
  ASSERT_NE(std::string::npos, body) << index;
  EXPECT_TRUE(SameBytes("<body>\n"
                        "<h1>The menu screens of level 20</h1>\n"
                        "<ul>\n"
                        "<li><a href=\"main.html\">main menu</a>: scr\xc3\xa9/MAIN20.CLR</li>\n"
                        "<li><a href=\"file.html\">file menu</a>: scr\xc3\xa9/FILE20.CLR</li>\n"
                        "<li><a href=\"message.html\">message menu</a>: scr\xc3\xa9/MSG20.CLR</li>\n"
                        "</ul>\n"
                        "</body>\n"
                        "</html>\n",
                        index.substr(body)));
  EXPECT_NE(std::string::npos,
            ReadFile(dir / "pages/file.html").find("<h1>file menu: scr\xc3\xa9/FILE20.CLR</h1>\n"));
}

TEST(ViewHtml, PagesAreValidHtml) {
  const std::string tidy_program = ProgramPath("tidy");
  if (tidy_program.empty()) GTEST_SKIP() << "tidy (Debian package tidy) is not installed";
  TempDir dir;
  fs::copy(SourceDir() + "/examples", dir / "example", fs::copy_options::recursive);
  // Bytes that HTML must escape or cannot hold, in a title and entries.
  Board hostile;
  hostile.config[5] = "<b>Main & \"more\"</b> \x1b[2J";
  hostile.main_menu = DefinitionLine('<', "a < b && c > d", "0") + DefinitionLine('&', "\x01\x07\x7f\x1b[5m\xb0\xb1\xb2", "0") +
                      "   \x1b \x1b[1;31;44mred,,                 0,\r\n";
  hostile.file_menu = DefinitionLine('"', "\"quoted\"", "0");
  hostile.message_menu = DefinitionLine('R', std::string(300, 'r'), "0", 35);
  TempDir hostile_dir;
  hostile.Write(hostile_dir.path());
  for (const std::string& board : {dir / "example", hostile_dir.path()}) {
    const RunResult result = View(board, {"--html", dir / "pages", "talvorik.cfg", "20"});
    ASSERT_EQ(0, result.status) << result.err;
    for (const char* page : {"index.html", "main.html", "file.html", "message.html"}) {
      const RunResult tidy = RunProgram({tidy_program, "-q", "-e", dir / ("pages/" + std::string(page))},
                                        {.cwd = dir.path()});
      EXPECT_EQ(0, tidy.status) << board << ": " << page << "\n" << tidy.err;
      EXPECT_EQ("", tidy.err) << board << ": " << page;
      EXPECT_EQ(std::string::npos, ReadFile(dir / ("pages/" + std::string(page))).find("<script"));
    }
  }
}
