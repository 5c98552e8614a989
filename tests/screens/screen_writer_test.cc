// The screens of whole runs, compared byte for byte.
#include "screens/screen_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "run/config_reader.h"
#include "screens/definition_file.h"
#include "screens/entry_layout.h"
#include "screens/screen_composition.h"
#include "screens/style_tables.h"
#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::shared;
using namespace talvorik::screens;

namespace {

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

FrameSet DoubleFrame() {
  std::string color;
  return BuildFrameSet('\xba', &color);
}

}  // namespace

TEST(TitleLine, GapsAroundTheTitle) {
  // Half the title's length, rounded up, is taken from 30 on the left and from 36 on the right,
  // and neither gap falls below one. For length 59 the left gives 30 - 30 = 0, raised to 1, and
  // the right 36 - 30 = 6, so the side stands at 5 + 1 + 1 + 59 + 6 + 1 = 73. The rounding costs
  // an odd title one column: length 1 closes at 72.
  const struct {
    std::size_t length, left, right, closing_column;
  } cases[] = {
      {0, 30, 36, 73},  {1, 29, 35, 72},  {40, 10, 16, 73}, {56, 2, 8, 73},
      {57, 1, 7, 72},   {58, 1, 7, 73},   {59, 1, 6, 73},   {60, 1, 6, 74},
      {61, 1, 5, 74},   {72, 1, 1, 81},   {75, 1, 1, 84},
  };
  const FrameSet frame = DoubleFrame();
  for (const auto& c : cases) {
    const std::string title(c.length, 'T');
    const std::string expected = Spaces(5) + "\xba" + Spaces(c.left) + title +
                                 Spaces(c.right) + "\xba\r\n";
    const std::string line = TitleLine(title, frame, PlainColors());
    EXPECT_TRUE(SameBytes(expected, line)) << c.length;
    // The closing side is the last byte before CR LF, so the length without those two bytes is its
    // column.
    EXPECT_EQ(c.closing_column, line.size() - 2) << c.length;
  }
}

TEST(WriteScreens, SmallDoubleMenuByteForByte) {
  Board board;
  // Only the main menu stays on, so the run writes just the two files listed at the end.
  board.config[3] = board.config[4] = "off";
  board.config[5] = "Main";
  // The level selects both entries, which are at 0, and becomes part of the file names.
  board.level = "7";
  board.main_menu = DefinitionLine('A', "Alpha", "0") + DefinitionLine('B', "Beta", "0");
  TempDir dir;
  ASSERT_EQ(0, board.Run(dir.path()).status);

  const std::string frame = "\x1b[1;34m";   // LTBLUE
  const std::string title = "\x1b[1;33m";   // YELLOW
  const std::string text = "\x1b[1;36m";    // LTCYAN
  const std::string key = "\x1b[1;37m";     // WHITE
  const std::string bracket = "\x1b[1;30m"; // GREY
  const std::string horizontal(66, '\xcd');
  // The title line's left side has no sequence of its own, because the top line ends in the frame
  // colour; only the bottom line resets. "Main" takes 2 from each title gap, giving 28 and 34. "A"
  // with "Alpha" leaves 30 - 6 = 24 spaces, and "B" with "Beta" leaves 24 - 5 = 19.
  const std::string expected =
      Spaces(5) + frame + "\xc9" + horizontal + frame + "\xbb\r\n" +
      Spaces(5) + "\xba" + Spaces(28) + title + "Main" + Spaces(34) + frame + "\xba\r\n" +
      Spaces(5) + frame + "\xc7" + std::string(66, '\xc4') + frame + "\xb6\r\n" +
      Spaces(5) + frame + "\xba" + bracket + "  <" + key + "A" + bracket + ">.. " + text +
      "Alpha" + Spaces(24) +
      bracket + "<" + key + "B" + bracket + ">.. " + text + "Beta" + Spaces(19) + frame +
      "\xba\r\n" +
      Spaces(5) + frame + "\xc8" + horizontal + frame + "\xbc\x1b[0m\r\n";
  EXPECT_TRUE(SameBytes(expected, ReadFile(dir / "screens/MAIN7.CLR")));
  EXPECT_TRUE(SameBytes(StripColorSequences(expected), ReadFile(dir / "screens/MAIN7.BBS")));
  EXPECT_EQ((std::vector<std::string>{"MAIN7.BBS", "MAIN7.CLR"}), ListDir(dir / "screens"));
}

// Every golden case (tests/screens/golden/): the board's run writes exactly
// its screens. TALVORIK_UPDATE_GOLDEN=1 rewrites them.
TEST(WriteScreens, GoldenScreens) {
  // Being set is enough: the value is not looked at, so 0 or an empty one also updates.
  const bool update = std::getenv("TALVORIK_UPDATE_GOLDEN") != nullptr;
  for (const auto& c : GoldenCases()) {
    TempDir dir;
    CopyGoldenBoard(c, dir.path());
    // Screens of an earlier run are replaced, never extended.
    WriteFile(dir / ("screens/MAIN" + c.level + ".CLR"), std::string(5000, 'z'));
    const RunResult result = RunTool({"talvorik.cfg", c.level}, {.cwd = dir.path()});
    // A failed run ends the whole test here, before update mode can replace the kept screens with
    // its output.
    ASSERT_EQ(0, result.status) << c.name << ": " << result.out;
    EXPECT_EQ("", result.out);
    const auto produced = ListDir(dir / "screens");
    if (update) {
      // The folder goes first, so that a screen the run no longer writes does not linger. The
      // comparisons with kept screens below then read what was just written; the check of colour
      // against plain still tests the run itself.
      std::filesystem::remove_all(c.screens_dir);
      for (const auto& name : produced)
        WriteFile(c.screens_dir + "/" + name, ReadFile(dir / ("screens/" + name)));
    }
    // The name lists are compared because the loop below walks only the produced files and would
    // pass over a kept screen that the run did not write.
    EXPECT_EQ(ListDir(c.screens_dir), produced) << c.name;
    for (const auto& name : produced) {
      const std::string actual = ReadFile(dir / ("screens/" + name));
      EXPECT_TRUE(SameBytes(ReadFile(c.screens_dir + "/" + name), actual))
          << c.name << ": " << name;
      if (name.ends_with(".CLR")) {
        // Both files come from the same run, so this holds the pair together independently of the
        // kept screens.
        const std::string plain_name = name.substr(0, name.size() - 4) + ".BBS";
        EXPECT_TRUE(SameBytes(StripColorSequences(actual),
                              ReadFile(dir / ("screens/" + plain_name))))
            << c.name << ": " << plain_name << " is not its colour screen without colours";
      }
    }
  }
}

// Composed from the definition lines already read, every golden case's
// main-menu screens are the ones its run writes.
TEST(ComposeScreens, GoldenScreensFromTheLinesRead) {
  for (const auto& c : GoldenCases()) {
    RunConfig config;
    ASSERT_TRUE(talvorik::run::ReadConfig(c.board_dir + "/talvorik.cfg", &config).ok()) << c.name;
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadDefinitionLines(kMainMenu, c.board_dir + "/" + config.MenuDir, &lines).ok())
        << c.name;
    // One call yields both forms without writing a file, so the composition is tested apart from
    // the run's file handling.
    const ComposedScreens screens = ComposeScreens(kMainMenu, config.MainBlock, lines, c.level);
    const std::string stem = c.screens_dir + "/MAIN" + c.level;
    EXPECT_TRUE(SameBytes(ReadFile(stem + ".CLR"), screens.color)) << c.name;
    EXPECT_TRUE(SameBytes(ReadFile(stem + ".BBS"), screens.plain)) << c.name;
  }
}

TEST(WriteScreens, EveryLeftEntryStartsAtColumnNine) {
  for (const auto& c : GoldenCases()) {
    for (const auto& name : ListDir(c.screens_dir)) {
      if (!name.ends_with(".BBS")) continue;
      const std::string screen = ReadFile(c.screens_dir + "/" + name);
      std::size_t start = 0;
      int line_number = 0;
      while (start < screen.size()) {
        // Every line has to end in CR LF, since the next one is taken to start at end + 2.
        std::size_t end = screen.find("\r\n", start);
        ++line_number;
        // The first three lines are the top, the title and the rule, and the line that reaches the
        // end of the file is the bottom, so only entry lines are checked. Offset 6 skips the
        // indent with the side, or six spaces when unframed; the three bytes there are columns 7
        // to 9.
        if (line_number > 3 && end + 2 < screen.size()) {
          EXPECT_EQ("  <", screen.substr(start + 6, 3))
              << c.name << ": " << name << ":" << line_number;
        }
        start = end + 2;
      }
    }
  }
}

TEST(WriteScreens, MissingDefinitionFileLeavesNoScreen) {
  Board board;
  // The file menu has an entry to show, so its lack of screens comes from the run ending at the
  // main menu.
  board.file_menu = DefinitionLine('L', "List", "0");
  board.missing = {"SFMAIN.MNU"};
  TempDir dir;
  const RunResult result = board.Run(dir.path());
  // The exit status is the same number as in the message.
  EXPECT_EQ(2, result.status);
  EXPECT_TRUE(SameBytes("Runtime error 002 at 0002:000B.\r\n", result.out));
  // The run ended there: the main menu's headers went with its temporary
  // files, and the later menus were not produced.
  EXPECT_TRUE(ListDir(dir / "screens").empty());
}

TEST(WriteScreens, FileNamesAreCutTo79Bytes) {
  Board board;
  board.config[3] = board.config[4] = "off";
  board.main_menu = DefinitionLine('A', "Alpha", "0");
  TempDir dir;
  // 8 + 4 + 67 = 79: the extension is cut off both names, so the plain
  // screen replaces the colour screen under one shared name.
  const std::string level(67, '1');
  board.level = level;
  ASSERT_EQ(0, board.Run(dir.path()).status);
  const std::string shared = "MAIN" + level;
  // Uncut, the names would have 83 bytes and the run would leave two files.
  EXPECT_EQ(std::vector<std::string>{shared}, ListDir(dir / "screens"));
  // The one file holds the plain screen whole, renamed over the colour
  // one, kept as bytes in fixtures/cut_at_79_bytes.
  const std::string expected =
      ReadFile(std::string(TALVORIK_SOURCE_DIR) + "/tests/screens/fixtures/cut_at_79_bytes");
  // The name alone does not tell which of the two screens survived; the bytes do.
  EXPECT_TRUE(SameBytes(expected, ReadFile(dir / ("screens/" + shared))));
}
