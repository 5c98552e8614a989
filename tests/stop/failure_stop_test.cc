/*
 * Checks the text of a failure report and the table of code locations behind it: each unit and
 * place pair must be unique and must appear in README.md in the same hexadecimal form that a
 * report prints.
 */
#include "stop/failure_stop.h"

#include <gtest/gtest.h>

#include <set>

#include "support/test_support.h"

TEST(FailureReport, ThreeDigitsAndUpperCaseLocation) {
  EXPECT_EQ("Runtime error 002 at 0001:0001.\r\n", FailureReport(2, kConfigOpen));
  // The place is printed in hexadecimal, so 000A stands for place 10.
  EXPECT_EQ("Runtime error 101 at 0002:000A.\r\n", FailureReport(101, kPlainCloseHeader));
  EXPECT_EQ("Runtime error 162 at 0004:0007.\r\n", FailureReport(162, kRecordClose));
}

TEST(CodeLocations, EachPlaceHasItsOwnValueAndTheReadmeListsIt) {
  const std::string readme = ReadFile(std::string(TALVORIK_SOURCE_DIR) + "/README.md");
  std::set<std::pair<int, int>> seen;
  for (const auto& entry : kAllCodeLocations) {
    // insert yields false in second when the pair is already in the set, which marks a duplicate.
    EXPECT_TRUE(seen.insert({entry.where.unit, entry.where.place}).second)
        << entry.what;
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", entry.where.unit, entry.where.place);
    EXPECT_NE(std::string::npos, readme.find(text)) << text << " (" << entry.what
                                                    << ") is missing from README.md";
  }
}
