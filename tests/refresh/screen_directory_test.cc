// The levels read back from screen names, and the temporary names of
// screens being written.
#include "board/screen_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file/replacement.h"
#include "board/screen_file.h"

namespace {

using talvorik::board::LevelTextsOfScreenName;
using talvorik::file::ReadTemporaryName;

using Levels = std::vector<std::string>;

// A ScreenDir that leaves exactly room bytes of the 79 after "MAIN".
std::string DirLeaving(std::size_t room) {
  // The slash takes one byte and the stem four, so room 4 gives 70 d's plus the slash: 71 bytes,
  // with "MAIN" ending at byte 75.
  return std::string(79 - 4 - room - 1, 'd') + "/";
}

}  // namespace

// A level comes back as the text between stem and extension, not as a number, so "$14" and " 7"
// keep their form while "old" gives an empty list. A shortened extension counts only when the path
// fills all 79 bytes; "screens/MAIN20.C" has 16 and is refused.
TEST(LevelTextsOfScreenName, TheLevelTextOfEachName) {
  const std::string cut_dir = DirLeaving(4);  // "20.C" fits, "LR" cut
  const struct {
    const char* name;
    std::string path, screen_dir;
    Levels levels;
  } cases[] = {
      {"colour screen", "screens/MAIN20.CLR", "screens/", {"20"}},
      {"plain screen", "screens/MAIN20.BBS", "screens/", {"20"}},
      {"negative level", "screens/MAIN-5.CLR", "screens/", {"-5"}},
      {"hexadecimal level", "screens/MAIN$14.CLR", "screens/", {"$14"}},
      {"level with a leading blank", "screens/MAIN 7.BBS", "screens/", {" 7"}},
      {"ScreenDir with a name prefix", "scr/xMAIN7.CLR", "scr/x", {"7"}},
      {"ScreenDir without a directory", "xMAIN7.CLR", "x", {"7"}},
      {"a name that is no level", "screens/MAINold.CLR", "screens/", {}},
      {"no level text", "screens/MAIN.CLR", "screens/", {}},
      {"another extension", "screens/MAIN20.TXT", "screens/", {}},
      {"a temporary file", "screens/MAIN20.CLR.talvorik-1234.tmp", "screens/", {}},
      {"another stem", "screens/FILE20.CLR", "screens/", {}},
      {"extension cut to \".C\"", cut_dir + "MAIN20.C", cut_dir, {"20"}},
      {"extension cut away", DirLeaving(2) + "MAIN20", DirLeaving(2), {"20"}},
      {"\".C\" without the cut: not a screen name", "screens/MAIN20.C", "screens/", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.levels, LevelTextsOfScreenName(c.path, c.screen_dir, "MAIN")) << c.name;
}

// The last ".talvorik-" in the name is the one that counts, so "a.talvorik-1.talvorik-7.tmp"
// belongs to screen "a.talvorik-1" and pid 7. The pid needs digits without a leading zero, and a
// second number may follow after a dash, but not a bare dash.
TEST(TemporaryName, ReadsBackTheScreenAndTheWriter) {
  const struct {
    std::string path;
    std::string screen;  // empty: no temporary name
    int pid;
  } cases[] = {
      {talvorik::file::TemporaryName("screens/MAIN20.CLR", {4242, "bbs2", 9}, 1),
       "screens/MAIN20.CLR", 4242},
      {talvorik::file::TemporaryName("screens/MAIN20.CLR", {4242, "bbs2", 9}, 7),
       "screens/MAIN20.CLR", 4242},
      {"screens/MAIN20.CLR.talvorik-4242-2.tmp", "screens/MAIN20.CLR", 4242},
      {"a.talvorik-1.talvorik-7.tmp", "a.talvorik-1", 7},
      {"screens/MAIN20.CLR", "", 0},
      {"screens/MAIN20.CLR.tmp", "", 0},
      {"screens/MAIN20.CLR.4242.tmp", "", 0},
      {"screens/MAIN20.CLR.talvorik-.tmp", "", 0},
      {"screens/MAIN20.CLR.talvorik-x12.tmp", "", 0},
      {"screens/MAIN20.CLR.talvorik-012.tmp", "", 0},
      {"screens/MAIN20.CLR.talvorik-12-.tmp", "", 0},
      {"screens/MAIN20.CLR.talvorik-12.tmpx", "", 0},
      {".talvorik-12.tmp", "", 0},
  };
  for (const auto& c : cases) {
    std::string screen;
    talvorik::file::TemporaryMaker maker;
    // The expected result follows from the screen column, so ".talvorik-12.tmp", with nothing
    // before its marker, must be refused as well.
    EXPECT_EQ(!c.screen.empty(), ReadTemporaryName(c.path, &screen, &maker)) << c.path;
    // Refused names end here: the 0 in their pid column is only a filler and is never compared.
    if (c.screen.empty()) continue;
    EXPECT_EQ(c.screen, screen) << c.path;
    EXPECT_EQ(c.pid, maker.pid) << c.path;
  }
}
