// The lint's output lines and how they show bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lint/finding.h"

using namespace talvorik::lint;

TEST(Finding, LinesWithAndWithoutALineNumber) {
  EXPECT_EQ("talvorik.cfg:3: warning: told", FindingLine({"talvorik.cfg", 3, "told"}));
  EXPECT_EQ("<command-line>: warning: told", FindingLine({"<command-line>", 0, "told"}));
  EXPECT_EQ("menus/SFMAIN.MNU: note: shown", NoteLine({"menus/SFMAIN.MNU", 0, "shown"}));
  // A file name with bytes a terminal would act on is shown escaped.
  EXPECT_EQ("a\\x1B[2Jb:1: warning: x", FindingLine({"a\x1b[2Jb", 1, "x"}));
}

// Zero takes the plural like 2 does, so only exactly 1 gives "warning" or "file". The part about
// unread files appears only when that count is not 0.
TEST(Finding, SummaryCountsWarningsAndUnreadFiles) {
  EXPECT_EQ("talvorik-lint: 0 warnings", SummaryLine(0, 0));
  EXPECT_EQ("talvorik-lint: 1 warning", SummaryLine(1, 0));
  EXPECT_EQ("talvorik-lint: 2 warnings, 1 file not read", SummaryLine(2, 1));
  EXPECT_EQ("talvorik-lint: 0 warnings, 3 files not read", SummaryLine(0, 3));
}

TEST(Finding, InLineOrderKeepsTheOrderWithinALine) {
  const std::vector<Finding> ordered =
      InLineOrder({{"f", 5, "a"}, {"f", 2, "b"}, {"f", 5, "c"}, {"f", 0, "d"}});
  std::vector<std::string> messages;
  for (const Finding& finding : ordered) messages.push_back(finding.message);
  EXPECT_EQ((std::vector<std::string>{"d", "b", "a", "c"}), messages);
}
