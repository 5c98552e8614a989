// The writes that the fault tests expect of a run, held against the golden
// boards: put together file by file, they are the committed screens, byte
// for byte, so that the fault tests' expectations rest on literal bytes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "faults/fault_support.h"

namespace {

// The golden case as a Board: its configuration lines as a run reads them,
// its level and its definition files (empty where the board has none).
Board BoardOf(const GoldenCase& golden) {
  Board board;
  board.config = TextLines(ReadFile(golden.board_dir + "/talvorik.cfg"));
  board.level = golden.level;
  const auto menu = [&](const char* name) {
    const std::string path = golden.board_dir + "/menus/" + name;
    return FileExists(path) ? ReadFile(path) : std::string();
  };
  board.main_menu = menu("SFMAIN.MNU");
  board.file_menu = menu("SFFILE.MNU");
  board.message_menu = menu("SFMSG.MNU");
  return board;
}

// The name of a file without its folder.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TEST(RunSteps, PutTogetherAreTheGoldenScreens) {
  const auto cases = GoldenCases();
  ASSERT_FALSE(cases.empty());
  for (const GoldenCase& golden : cases) {
    SCOPED_TRACE(golden.name);
    std::map<std::string, std::string> screens;  // by file name
    for (const Step& step : RunSteps(BoardOf(golden)))
      if (step.file != 0) screens[BaseName(step.path)] += step.bytes;
    std::vector<std::string> names;
    for (const auto& [name, bytes] : screens) names.push_back(name);
    EXPECT_EQ(ListDir(golden.screens_dir), names);
    for (const auto& [name, bytes] : screens)
      EXPECT_TRUE(SameBytes(ReadFile(golden.screens_dir + "/" + name), bytes)) << name;
  }
}
