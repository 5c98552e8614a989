// The number after --rows, which talvorik-view and talvorik-lint read alike.

#include "terminal/caller_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace talvorik::terminal {
namespace {

TEST(RowsOption, TakesDigitsFromTwoToNineHundredNinetyNine) {
  const struct {
    std::string text;
    int rows;
  } taken[] = {{"2", 2}, {"24", 24}, {"999", 999}, {"050", 50}, {"0000007", 7}};
  for (const auto& t : taken) {
    int rows = 0;
    EXPECT_EQ("", ReadRowsOption(t.text, &rows)) << t.text;
    EXPECT_EQ(t.rows, rows) << t.text;
  }
}

TEST(RowsOption, RefusesEveryOtherTextAndKeepsTheRows) {
  const std::string refused[] = {"1",  "0",  "000", "1000", "",    "abc", "+5",  "-5",
                                 " 5", "5 ", "5x",  "2.5",  "0x10", "99999999999999999999"};
  for (const std::string& text : refused) {
    int rows = 24;
    EXPECT_EQ("--rows takes a number of lines from 2 to 999, not '" + text + "'",
              ReadRowsOption(text, &rows));
    EXPECT_EQ(24, rows) << text;
  }
  // Bytes that would act on the terminal are shown, not sent.
  int rows = 24;
  EXPECT_EQ("--rows takes a number of lines from 2 to 999, not '\\x1Bc\\x00'",
            ReadRowsOption(std::string("\x1b" "c\0", 3), &rows));
}

}  // namespace
}  // namespace talvorik::terminal
