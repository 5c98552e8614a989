// The one reader of a definition file: lines whole with what ended each,
// and the generator's lines cut from them.
#include "screens/definition_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/menu_kind.h"
#include "support/test_support.h"

using namespace talvorik::screens;
using talvorik::file::TextLineEnd;
using talvorik::file::TextReader;
using talvorik::shared::kMainMenu;

namespace {

struct ReadLine {
  std::string whole;
  TextLineEnd end;
  // Lets EXPECT_EQ compare whole vectors, so a line with the right text but the wrong end fails.
  bool operator==(const ReadLine&) const = default;
};

// Every line the reader gives for the main menu's file in dir.
std::vector<ReadLine> WholeLines(const TempDir& dir) {
  TextReader reader;
  EXPECT_TRUE(OpenDefinitionFile(kMainMenu, dir.path() + "/", &reader).ok());
  std::vector<ReadLine> lines;
  // The call that finds no further line sets have to false, and its line is not kept, so an empty
  // file gives an empty vector.
  for (bool have = true; have;) {
    ReadLine line{"", TextLineEnd::kEndOfFile};
    EXPECT_TRUE(NextDefinitionLine(reader, &line.whole, &line.end, &have).ok());
    if (have) lines.push_back(line);
  }
  EXPECT_TRUE(CloseDefinitionFile(reader).ok());
  return lines;
}

}  // namespace

TEST(DefinitionFile, LinesWholeWithTheirEndAndCutAt255ForTheScan) {
  // 45 bytes over the scan's limit: the whole line keeps all 300, the scanned one the first 255,
  // and the rest must not turn up as a line of its own.
  const std::string long_line(300, 'x');
  const struct {
    const char* what;
    // Nothing after a byte 26 is read: within a line, the text before it still counts as a line;
    // at a line's start there is no line at all, not an empty one.
    std::string bytes;
    std::vector<ReadLine> whole;
    std::vector<std::string> scanned;
  } cases[] = {
      {"CR LF, CR alone, no end",
       "one\r\ntwo\rthree",
       {{"one", TextLineEnd::kCarriageReturn},
        {"two", TextLineEnd::kCarriageReturn},
        {"three", TextLineEnd::kEndOfFile}},
       {"one", "two", "three"}},
      {"a line of 300 bytes, then one more",
       long_line + "\r\nnext\r\n",
       {{long_line, TextLineEnd::kCarriageReturn}, {"next", TextLineEnd::kCarriageReturn}},
       {std::string(255, 'x'), "next"}},
      {"a byte 26 within a line ends the text",
       "one\r\ntw\x1ao\r\nthree\r\n",
       {{"one", TextLineEnd::kCarriageReturn}, {"tw", TextLineEnd::kEndOfTextByte}},
       {"one", "tw"}},
      {"a byte 26 at the start of a line", "one\r\n\x1atwo\r\n",
       {{"one", TextLineEnd::kCarriageReturn}},
       {"one"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteFile(dir / "SFMAIN.MNU", c.bytes);
    EXPECT_EQ(c.whole, WholeLines(dir)) << c.what;
    std::vector<std::string> scanned;
    // Opens and reads the same file again, so both ways of reading are held to the same bytes.
    ASSERT_TRUE(ReadDefinitionLines(kMainMenu, dir.path() + "/", &scanned).ok()) << c.what;
    EXPECT_EQ(c.scanned, scanned) << c.what;
  }
}
