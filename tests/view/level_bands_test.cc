// The bands of levels over which a menu's screens stay the same: from the
// lines' levels, and end to end on the bundled example, where each band is
// checked against the screens that talvorik writes at its two ends.
#include "screens/level_bands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::shared;
using namespace talvorik::screens;

namespace {

namespace fs = std::filesystem;

// Column 34 suits the main and file menus; a line for the message menu passes 35, because that
// menu reads its level one column later.
std::string Line(const std::string& level, int level_column = 34) {
  return DefinitionLineText('K', "Key", level, level_column);
}

// One text line per band, so a whole vector compares as one string: "5..9:2 + 3" is levels 5 to 9,
// two entries listed, line index 3 new. A band that adds no line ends in a bare "+".
std::string Shown(const std::vector<LevelBand>& bands) {
  std::string shown;
  for (const LevelBand& band : bands) {
    shown += std::to_string(band.low) + ".." + std::to_string(band.high) + ":" +
             std::to_string(band.entries) + " +";
    for (std::size_t line : band.added) shown += " " + std::to_string(line);
    shown += "\n";
  }
  return shown;
}

// How many entries a plain screen lists.
std::size_t EntriesOn(const std::string& screen) {
  std::size_t count = 0;
  for (std::size_t at = screen.find(">.. "); at != std::string::npos; at = screen.find(">.. ", at + 1))
    ++count;
  return count;
}

}  // namespace

// Entry counts accumulate while the indexes after "+" name only the lines that join at the band's
// low end, counted from 0. With levels 0, 10, 10 and 5, the bands start at -32768, 0, 5 and 10 and
// list 0, 1, 2 and 4 entries. In the message case "125" written at column 34 is read from column
// 35, hence level 25.
TEST(LevelBands, CoverEveryLevelAndStartWhereALineDoes) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    const MenuKind* kind;
    const char* bands;
  } cases[] = {
      {"no line", {}, &kMainMenu, "-32768..32767:0 +\n"},
      {"levels in any order, two of one level",
       {Line("0"), Line("10"), Line("10"), Line("5")},
       &kMainMenu,
       "-32768..-1:0 +\n0..4:1 + 0\n5..9:2 + 3\n10..32767:4 + 1 2\n"},
      {"the lowest and the highest level",
       {Line("32767"), Line("-32768"), Line("$8000")},
       &kMainMenu,
       "-32768..32766:2 + 1 2\n32767..32767:3 + 0\n"},
      {"lines without a level are level 0", {"ab", Line("ABC"), Line("-1")}, &kFileMenu,
       "-32768..-2:0 +\n-1..-1:1 + 2\n0..32767:3 + 0 1\n"},
      {"the message menu reads its level one column later", {Line("125", 34), Line("7", 35)},
       &kMessageMenu, "-32768..6:0 +\n7..24:1 + 1\n25..32767:2 + 0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.bands, Shown(LevelBands(c.lines, *c.kind))) << c.name;
}

TEST(LevelBands, OfTheExampleMatchTalvoriksScreens) {
  TempDir dir;
  fs::copy(std::string(TALVORIK_SOURCE_DIR) + "/examples", dir.path(), fs::copy_options::recursive);
  // Runs before the configuration is rewritten below; its output is both compared with the golden
  // file and parsed as the list of bands to check.
  const RunResult levels =
      RunProgram({TALVORIK_VIEW_BINARY, "--levels", "talvorik.cfg"}, {.cwd = dir.path()});
  ASSERT_EQ(0, levels.status) << levels.err;
  const std::string golden = std::string(TALVORIK_SOURCE_DIR) + "/tests/view/golden/example_levels.txt";
  EXPECT_TRUE(SameBytes(ReadFile(golden), levels.out));

  // The check off, so that talvorik writes the screens of every level.
  std::vector<std::string> config = SampleConfigLines();
  std::istringstream example(ReadFile(dir / "talvorik.cfg"));
  for (std::string& line : config) {
    std::getline(example, line);
    // getline leaves the CR of a CR LF line end, which CrLfLines would otherwise double.
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  config[26] = "N";
  WriteFile(dir / "talvorik.cfg", CrLfLines(config));

  // Groups 1 to 4 are the menu, the lowest level, the highest level and the entry count.
  const std::regex band_line("(main|file|message) (-?[0-9]+)\\.\\.(-?[0-9]+): ([0-9]+) entr(y|ies)");
  const auto screen = [&](const std::string& menu, const std::string& level) {
    EXPECT_EQ(0, RunTool({"talvorik.cfg", level}, {.cwd = dir.path()}).status) << level;
    const std::string stem = menu == "main" ? "MAIN" : menu == "file" ? "FILE" : "MSG";
    return ReadFile(dir / ("screens/" + stem + level + ".BBS"));
  };
  std::istringstream lines(levels.out);
  std::string line, menu_before, screen_before;
  int bands = 0;
  while (std::getline(lines, line)) {
    std::smatch band;
    if (!std::regex_match(line, band, band_line)) {
      EXPECT_TRUE(line.starts_with("  + ")) << line;
      continue;
    }
    ++bands;
    const std::string at_low = screen(band[1], band[2]);
    EXPECT_TRUE(SameBytes(at_low, screen(band[1], band[3]))) << line << ": its two ends differ";
    EXPECT_EQ(std::stoul(band[4]), EntriesOn(at_low)) << line;
    if (band[1] == menu_before) {
      EXPECT_NE(screen_before, at_low) << line << ": the same as the band before";
    }
    // Copied as a string, since the match points into line, which the next getline overwrites.
    menu_before = band[1];
    screen_before = at_low;
  }
  // Without this, output holding no band lines would pass with nothing compared.
  EXPECT_GT(bands, 3);
}
