#include "lint/spelling_help.h"

#include <gtest/gtest.h>

#include <iterator>

#include "screens/style_tables.h"

using namespace talvorik::screens;
using namespace talvorik::lint;

TEST(SpellingHelp, FoldedTrimsBlanksAndRaisesAsciiLetters) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"main", "MAIN"},          {" \tMain\t ", "MAIN"}, {"Lt Cyan", "LT CYAN"},
      {"\xB3grey", "\xB3GREY"},  {"\r\nred", "\r\nRED"}, {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.folded, Folded(c.text)) << c.text;
}

TEST(SpellingHelp, EditDistanceCountsSingleByteEdits) {
  const struct {
    const char* a;
    const char* b;
    std::size_t distance;
  } cases[] = {
      {"", "", 0},          {"", "RED", 3},         {"RED", "", 3},
      {"GREY", "GREY", 0},  {"GRAY", "GREY", 1},    {"MESAGE", "MESSAGE", 1},
      {"MAINS", "MAIN", 1}, {"kitten", "sitting", 3},
      // A swap of two neighbouring bytes is one edit, two swaps are two.
      {"MAGENTA", "MAGNETA", 1}, {"MIAN", "MAIN", 1},  {"AB", "BA", 1},
      {"AMNI", "MAIN", 2},       {"ABC", "CA", 3},  // no byte is edited twice
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.distance, EditDistance(c.a, c.b)) << c.a << " / " << c.b;
    EXPECT_EQ(c.distance, EditDistance(c.b, c.a)) << c.b << " / " << c.a;
  }
}

// Each keyword length on both sides of its allowance: the edits allowed
// are a typo, one more is not. "FILES" stands for the shortest keyword that
// allows two.
TEST(SpellingHelp, KeywordTyposOneUpToFourLettersTwoBeyond) {
  const struct {
    const char* folded;
    const char* keyword;
    bool typo;
  } cases[] = {
      {"MIAN", "MAIN", true},          {"FLIE", "FILE", true},
      {"MAN", "MAIN", true},           {"AMNI", "MAIN", false},
      {"IFEL", "FILE", false},         {"FILE", "FILE", true},
      {"FLISE", "FILES", true},        {"FLISEX", "FILES", false},
      {"MESSGAE", "MESSAGE", true},    {"MSESGAE", "MESSAGE", true},
      {"MSESGEA", "MESSAGE", false},   {"MESAGGES", "MESSAGE", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.typo, WithinKeywordTypos(c.folded, c.keyword))
        << c.folded << " / " << c.keyword;
}

TEST(SpellingHelp, NearestNameOnlyWithinATypoOrTwo) {
  const struct {
    const char* value;
    const char* nearest;  // in the colour table; "" for none
  } cases[] = {
      {"LtCyan", "LTCYAN"},     {"LIGHTCYA", "LTCYAN"},  // "LIGHT" read as "LT"
      {"lightblue", "LTBLUE"},  {"RED  ", "RED"},
      {"GRAY", "GREY"},         {"MAGENTA", "MAGNETA"},
      {"BLU", "BLUE"},          {"ORANGE", ""},
      {"MAGNEXX", "MAGNETA"},   {"MAGNXXX", ""},    // two edits; three
      {"YELLOWXX", "YELLOW"},  {"YELLOXXX", ""},
      {"X", ""},                // one edit is more than half of one byte
      {"RD", ""},               // one edit, but not fewer than half of two
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.nearest,
              NearestName(c.value, kColorTable, std::size(kColorTable)))
        << c.value;
  EXPECT_EQ("DOUBLE", NearestName("Double", kFrameStyleTable,
                                  std::size(kFrameStyleTable)));
  EXPECT_EQ("", NearestName("BOX", kFrameStyleTable,
                            std::size(kFrameStyleTable)));
}

// Of two names equally near, the first in table order is suggested.
TEST(SpellingHelp, NearestNameTakesTheFirstOfEquals) {
  const NamedText rows[] = {{"ABCD", ""}, {"ABCE", ""}};
  EXPECT_EQ("ABCD", NearestName("ABCX", rows, std::size(rows)));
}

TEST(SpellingHelp, NameListJoinsTheTableInOrder) {
  EXPECT_EQ("NONE, SINGLE, DOUBLE",
            NameList(kFrameStyleTable, std::size(kFrameStyleTable)));
  EXPECT_EQ("", NameList(kFrameStyleTable, 0));
}
