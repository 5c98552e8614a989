#include "stop/failure.h"

#include <gtest/gtest.h>

#include <set>

#include "support/test_support.h"

using namespace talvorik::stop;

TEST(FailureReport, ThreeDigitsAndUpperCaseLocation) {
  EXPECT_EQ("Runtime error 002 at 0001:0001.\r\n", FailureReport(2, kConfigOpen));
  EXPECT_EQ("Runtime error 101 at 0002:000A.\r\n", FailureReport(101, kPlainCloseHeader));
  EXPECT_EQ("Runtime error 162 at 0004:0007.\r\n", FailureReport(162, kRecordClose));
}

// The manual page lists every location: it is read from
// kAllCodeLocations, and tests/doc checks the rendered page.
TEST(CodeLocations, EachPlaceHasItsOwnValue) {
  std::set<std::pair<int, int>> seen;
  for (const auto& entry : kAllCodeLocations) {
    EXPECT_TRUE(seen.insert({entry.where.unit, entry.where.place}).second)
        << entry.what;
  }
}
