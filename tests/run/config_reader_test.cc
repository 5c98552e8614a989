#include "run/config_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::shared;
using namespace talvorik::run;
using namespace talvorik::stop;

namespace {

RunConfig ReadFrom(const std::string& bytes) {
  TempDir dir;
  WriteFile(dir / "talvorik.cfg", bytes);
  RunConfig config;
  // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function returning
  // void.
  EXPECT_TRUE(ReadConfig(dir / "talvorik.cfg", &config).ok());
  return config;
}

std::string With(int line_number, const std::string& value) {
  auto lines = SampleConfigLines();
  lines[static_cast<std::size_t>(line_number - 1)] = value;
  return CrLfLines(lines);
}

}  // namespace

// Blanks at either end, a tab and a backslash must survive the reading; nothing is trimmed or
// normalised.
TEST(ReadConfig, CompleteFileHoldsEveryLineExactly) {
  auto lines = SampleConfigLines();
  lines[0] = " /bbs/menus/ ";
  lines[1] = "\tscreens\\";
  const RunConfig config = ReadFrom(CrLfLines(lines));
  EXPECT_EQ(" /bbs/menus/ ", config.MenuDir);
  EXPECT_EQ("\tscreens\\", config.ScreenDir);
  EXPECT_EQ('Y', config.MainSwitch);
  EXPECT_EQ('Y', config.FileSwitch);
  EXPECT_EQ('Y', config.MessageSwitch);
  EXPECT_EQ("Main Menu", config.MainBlock.title);
  EXPECT_EQ("DOUBLE", config.MainBlock.frame_style);
  EXPECT_EQ("YELLOW", config.MainBlock.title_color);
  EXPECT_EQ("LTBLUE", config.MainBlock.frame_color);
  EXPECT_EQ("LTCYAN", config.MainBlock.text_color);
  EXPECT_EQ("WHITE", config.MainBlock.key_color);
  EXPECT_EQ("GREY", config.MainBlock.bracket_color);
  EXPECT_EQ("File Area", config.FileBlock.title);
  EXPECT_EQ("BROWN", config.FileBlock.bracket_color);
  EXPECT_EQ("Message Base", config.MessageBlock.title);
  EXPECT_EQ("NONE", config.MessageBlock.frame_style);
  EXPECT_EQ("BLUE", config.MessageBlock.bracket_color);
  EXPECT_EQ("N", config.CheckExisting);
  EXPECT_EQ("1", config.NodeTag);
}

TEST(ReadConfig, MenuSwitchesNeedTheirExactKeyword) {
  const struct {
    int line;
    std::string value;
    char main, file, message;
  } cases[] = {
      {3, "main", 'N', 'Y', 'Y'},     {3, "MAIN ", 'N', 'Y', 'Y'},
      {3, " MAIN", 'N', 'Y', 'Y'},    {3, "FILE", 'N', 'Y', 'Y'},
      {3, "MAINS", 'N', 'Y', 'Y'},    {4, "MAIN", 'Y', 'N', 'Y'},
      {4, "File", 'Y', 'N', 'Y'},     {5, "MSG", 'Y', 'Y', 'N'},
      {5, "MESSAGE\t", 'Y', 'Y', 'N'}, {5, "", 'Y', 'Y', 'N'},
  };
  for (const auto& c : cases) {
    const RunConfig config = ReadFrom(With(c.line, c.value));
    EXPECT_EQ(c.main, config.MainSwitch) << c.line << ": " << c.value;
    EXPECT_EQ(c.file, config.FileSwitch) << c.line << ": " << c.value;
    EXPECT_EQ(c.message, config.MessageSwitch) << c.line << ": " << c.value;
  }
}

// Directories hold 255 characters, titles 75 and colours 8, so "LTMAGNETA" loses its last letter.
// The excess is dropped up to the line's end; if it spilled over, ScreenDir would hold the rest of
// the 300 m's instead of "screens/".
TEST(ReadConfig, ValuesAreCutToTheirCapacityAndTheNextLineStillRead) {
  auto lines = SampleConfigLines();
  lines[5] = std::string(80, 'T');
  lines[7] = "RED  ";
  lines[8] = "LTMAGNETA";
  lines[0] = std::string(300, 'm');
  const RunConfig config = ReadFrom(CrLfLines(lines));
  EXPECT_EQ(std::string(255, 'm'), config.MenuDir);
  EXPECT_EQ("screens/", config.ScreenDir);
  EXPECT_EQ(std::string(75, 'T'), config.MainBlock.title);
  EXPECT_EQ("DOUBLE", config.MainBlock.frame_style);
  EXPECT_EQ("RED  ", config.MainBlock.title_color);
  EXPECT_EQ("LTMAGNET", config.MainBlock.frame_color);
  EXPECT_EQ("LTCYAN", config.MainBlock.text_color);
}

TEST(ReadConfig, CheckSwitchIsTheFirstCharacterOfLine27) {
  const struct {
    std::string value;
    std::string expected;
  } cases[] = {{"Y", "Y"}, {"Yes please", "Y"}, {"y", "y"},
               {" Y", " "}, {"", ""},          {"N", "N"}};
  for (const auto& c : cases) {
    const RunConfig config = ReadFrom(With(27, c.value));
    EXPECT_EQ(c.expected, config.CheckExisting) << c.value;
    EXPECT_EQ("1", config.NodeTag) << c.value;
  }
}

TEST(ReadConfig, ShortEmptyAndOverlongFiles) {
  auto lines = SampleConfigLines();
  // Five lines end just after the switches, so every block and both closing fields find no text
  // and stay empty, without a failure.
  lines.resize(5);
  RunConfig config = ReadFrom(CrLfLines(lines));
  EXPECT_EQ('Y', config.MainSwitch);
  EXPECT_EQ('Y', config.MessageSwitch);
  EXPECT_EQ("", config.MainBlock.title);
  EXPECT_EQ("", config.CheckExisting);
  EXPECT_EQ("", config.NodeTag);

  // An empty file is read successfully too; its switches come out as 'N' because an empty line
  // matches no keyword.
  config = ReadFrom("");
  EXPECT_EQ("", config.MenuDir);
  EXPECT_EQ('N', config.MainSwitch);
  EXPECT_EQ('N', config.FileSwitch);
  EXPECT_EQ('N', config.MessageSwitch);
  EXPECT_EQ("", config.CheckExisting);

  lines = SampleConfigLines();
  lines.push_back("line 29");
  config = ReadFrom(CrLfLines(lines) + "\x1a");
  EXPECT_EQ("1", config.NodeTag);
}

TEST(ReadConfig, LfOnlyFileIsOneLine) {
  std::string text;
  for (const auto& line : SampleConfigLines()) text += line + "\n";
  const RunConfig config = ReadFrom(text);
  EXPECT_EQ(text.substr(0, 255), config.MenuDir);
  EXPECT_EQ("", config.ScreenDir);
  EXPECT_EQ('N', config.MainSwitch);
  EXPECT_EQ("", config.CheckExisting);
}

TEST(ReadConfig, Byte26EndsTheText) {
  auto lines = SampleConfigLines();
  lines[26] = "Y";
  lines[9] = "\x1a" + lines[9];
  const RunConfig config = ReadFrom(CrLfLines(lines));
  EXPECT_EQ("LTBLUE", config.MainBlock.frame_color);
  EXPECT_EQ("", config.MainBlock.text_color);
  EXPECT_EQ("", config.MessageBlock.bracket_color);
  EXPECT_EQ("", config.CheckExisting);
  EXPECT_EQ("", config.NodeTag);
  EXPECT_EQ('Y', config.MessageSwitch);
}

TEST(ReadConfig, CrAloneEndsALine) {
  std::string text;
  for (const auto& line : SampleConfigLines()) text += line + "\r";
  const RunConfig config = ReadFrom(text);
  EXPECT_EQ("screens/", config.ScreenDir);
  EXPECT_EQ("1", config.NodeTag);
}

// What the reader returns when the file cannot be read: the error number
// and place of the report, and the errno and the name behind them.
TEST(ReadConfig, FailuresComeBackWithTheirErrnoAndFile) {
  TempDir dir;
  ::mkdir((dir / "directory.cfg").c_str(), 0755);
  // Both missing files give ENOENT, so the errno alone cannot tell them apart: error 2 means the
  // file is absent from an existing directory, 3 that the directory itself is absent.
  const struct {
    std::string name;
    int error;
    int os_errno;
  } cases[] = {
      {dir / "missing.cfg", 2, ENOENT},
      {dir / "no/such/dir.cfg", 3, ENOENT},
      {dir / "directory.cfg", 5, EISDIR},
  };
  for (const auto& c : cases) {
    RunConfig config;
    const Failure failure = ReadConfig(c.name, &config);
    EXPECT_EQ(c.error, failure.error) << c.name;
    // All three cases report the same place, the directory with EISDIR included.
    EXPECT_EQ(kConfigOpen.place, failure.where.place) << c.name;
    EXPECT_EQ(c.os_errno, failure.os_errno) << c.name;
    EXPECT_EQ(c.name, failure.path);
  }
}
