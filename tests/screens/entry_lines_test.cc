// The entry lines of a screen, one at a time: put together under the
// header and over the bottom line, they are the screen the generator
// writes, byte for byte.
#include "screens/entry_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/config_reader.h"
#include "screens/definition_line.h"
#include "screens/screen_style.h"
#include "screens/screen_writer.h"
#include "screens/style_tables.h"
#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::shared;
using namespace talvorik::screens;

namespace {

// The screen of the entry lines at level, in the colours given.
std::string ScreenOfLines(const MenuBlock& block, const std::vector<std::string>& lines,
                          const std::string& level, const ScreenColors& colors) {
  const FrameSet frame = ResolveMenuStyle(block).frame;
  std::vector<EntryLine> entry_lines;
  EntryLinesAt(DefinitionLevels(lines, kMainMenu), NumberValue(level), &entry_lines);
  std::string screen = TopLine(frame, colors) + TitleLine(block.title, frame, colors) +
                       RuleLine(frame, colors);
  for (const EntryLine& line : entry_lines) screen += EntryLineBytes(lines, line, frame, colors);
  return screen + BottomLine(frame, colors);
}

}  // namespace

TEST(EntryLines, GoldenScreensLineByLine) {
  for (const auto& c : GoldenCases()) {
    RunConfig config;
    ASSERT_TRUE(talvorik::run::ReadConfig(c.board_dir + "/talvorik.cfg", &config).ok()) << c.name;
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadDefinitionLines(kMainMenu, c.board_dir + "/" + config.MenuDir, &lines).ok())
        << c.name;
    const std::string stem = c.screens_dir + "/MAIN" + c.level;
    EXPECT_TRUE(SameBytes(ReadFile(stem + ".CLR"),
                          ScreenOfLines(config.MainBlock, lines, c.level,
                                        ResolveMenuStyle(config.MainBlock).colors)))
        << c.name;
    EXPECT_TRUE(SameBytes(ReadFile(stem + ".BBS"),
                          ScreenOfLines(config.MainBlock, lines, c.level, PlainColors())))
        << c.name;
  }
}

// Lines whose levels are out of order, at levels that leave the last line
// out (a line left open, or a right entry last) and take it in (alone, or
// on the right), in every frame style: the screens composed from the lines
// read, line by line, are those the composition writes as it scans the
// file.
TEST(EntryLines, TheScreenComposedWholeAtEveryLevel) {
  const std::vector<std::string> lines = {
      DefinitionLineText('A', "Alpha", "30"), DefinitionLineText('B', "Bravo", "10"),
      DefinitionLineText('C', "Charlie", "20"), DefinitionLineText('D', "Delta", "30"),
      DefinitionLineText('E', "Echo", "0"), DefinitionLineText('F', "Foxtrot", "20")};
  TempDir dir;
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  WriteFile(dir / "SFMAIN.MNU", file);
  RunConfig config;
  config.MenuDir = dir.path() + "/";
  for (const char* style : {"DOUBLE", "SINGLE", "NONE"}) {
    MenuBlock block{"A Menu", style, "YELLOW", "LTBLUE", "LTCYAN", "WHITE", "GREY"};
    for (const std::string level : {"-1", "0", "10", "20", "29", "30", "32767"}) {
      ScreenPair scanned;
      ASSERT_TRUE(ComposeScreensInMemory(kMainMenu, block, config, level, &scanned).ok());
      ScreenPair composed;
      ASSERT_TRUE(ComposeScreensFromLines(kMainMenu, block, lines, level, &composed).ok());
      EXPECT_TRUE(SameBytes(scanned.color.bytes, composed.color.bytes))
          << style << " at level " << level;
      EXPECT_TRUE(SameBytes(scanned.plain.bytes, composed.plain.bytes))
          << style << " at level " << level;
    }
  }
}
