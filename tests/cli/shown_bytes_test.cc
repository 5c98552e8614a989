// How every tool's messages show bytes: printable ASCII as it stands,
// every other byte as \xNN.
#include <gtest/gtest.h>

#include <string>

#include "cli/shown_bytes.h"

using namespace std::string_literals;

TEST(ShownBytes, EscapesEveryByteButPrintableAscii) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"", ""},
      {"plain text ~", "plain text ~"},
      {" !/09:@AZ[`az{", " !/09:@AZ[`az{"},  // the ends of printable ASCII
      {"\x1a\r\n\xb3\x7f\0"s, "\\x1A\\x0D\\x0A\\xB3\\x7F\\x00"},
      {"\x1f\x20\x7e\x7f\x80\xff", "\\x1F ~\\x7F\\x80\\xFF"},
      {"a\x1b[2Jb", "a\\x1B[2Jb"},  // a terminal's command shown, not acted on
      {"\\x41", "\\x41"},            // a backslash stands as it is
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, talvorik::cli::Shown(c.bytes)) << c.shown;
}

TEST(ShownBytes, QuotedPutsTheShownBytesBetweenDoubleQuotes) {
  EXPECT_EQ("\"a\\x09b\"", talvorik::cli::Quoted("a\tb"));
  EXPECT_EQ("\"\"", talvorik::cli::Quoted(""));
}
