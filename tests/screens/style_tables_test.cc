/*
 * Pins the bytes that names turn into: a colour name gives an escape sequence, a frame style name
 * gives its side glyph, and that glyph gives the whole set of frame characters. The expected bytes
 * stand here as literals, so a changed table entry fails with the name or the differing bytes.
 */
#include "screens/style_tables.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

using namespace talvorik::shared;
using namespace talvorik::screens;

TEST(ColorCode, EveryRowOfTheTable) {
  const struct {
    const char* name;
    const char* sequence;
  } rows[] = {
      {"BLACK", "\x1b[0m\x1b[30m"}, {"RED", "\x1b[0m\x1b[31m"},
      {"GREEN", "\x1b[0m\x1b[32m"}, {"BROWN", "\x1b[0m\x1b[33m"},
      {"BLUE", "\x1b[0m\x1b[34m"},  {"MAGNETA", "\x1b[0m\x1b[35m"},
      {"CYAN", "\x1b[0m\x1b[36m"},  {"GREY", "\x1b[1;30m"},
      {"PINK", "\x1b[1;31m"},       {"LTGREEN", "\x1b[1;32m"},
      {"YELLOW", "\x1b[1;33m"},     {"LTBLUE", "\x1b[1;34m"},
      {"PURPLE", "\x1b[1;35m"},     {"LTCYAN", "\x1b[1;36m"},
      {"WHITE", "\x1b[1;37m"},
  };
  for (const auto& row : rows) {
    EXPECT_TRUE(SameBytes(row.sequence, ColorCode(row.name))) << row.name;
    EXPECT_TRUE(IsColorName(row.name));
  }
  // ESC "[0m" takes 4 bytes and ESC "[35m" 5, which makes 9; a bright colour is the single
  // sequence ESC "[1;35m", 7 bytes.
  EXPECT_EQ(9u, ColorCode("MAGNETA").size());
  EXPECT_EQ(7u, ColorCode("PURPLE").size());
}

TEST(ColorCode, NamesMatchOnlyByteForByte) {
  // The table spells its entry "MAGNETA", so "MAGENTA" is as unknown as a wrong case or a stray
  // blank.
  for (const char* name : {"red", "Red", " RED", "RED ", "", "MAGENTA", "LTCYAN\t", "WHITE\r"}) {
    EXPECT_EQ("", ColorCode(name)) << name;
    EXPECT_FALSE(IsColorName(name)) << name;
  }
}

TEST(SideGlyph, StylesAndUnknownNames) {
  EXPECT_EQ('\0', SideGlyph("NONE"));
  EXPECT_EQ('\xb3', SideGlyph("SINGLE"));
  EXPECT_EQ('\xba', SideGlyph("DOUBLE"));
  for (const char* style : {"single", "DOUBLE ", "", "TRIPLE"}) {
    EXPECT_EQ('\0', SideGlyph(style)) << style;
    EXPECT_FALSE(IsFrameStyleName(style)) << style;
  }
}

TEST(BuildFrameSet, TheThreeSets) {
  const struct {
    char side;
    std::string glyphs;  // top_left .. rule, in field order
    bool framed;
  } sets[] = {
      {'\xb3', "\xd5\xb8\xd4\xbe\xcd\xc3\xb4\xc4", true},
      {'\xba', "\xc9\xbb\xc8\xbc\xcd\xc7\xb6\xc4", true},
      {'\0', std::string(8, '\0'), false},
  };
  for (const auto& set : sets) {
    // Set afresh for each row because BuildFrameSet may write through the pointer: a framed set
    // keeps WHITE, the unframed one ends with "\x1b[30m".
    std::string frame_color = ColorCode("WHITE");
    const FrameSet frame = BuildFrameSet(set.side, &frame_color);
    // The braces build the string from single characters, so the zero bytes of the unframed set
    // count too.
    const std::string glyphs{frame.top_left,    frame.top_right, frame.bottom_left,
                             frame.bottom_right, frame.horizontal, frame.tee_left,
                             frame.tee_right,   frame.rule};
    EXPECT_TRUE(SameBytes(set.glyphs, glyphs));
    EXPECT_EQ(set.side, frame.side);
    EXPECT_EQ(set.framed, frame.framed);
    EXPECT_EQ(set.framed ? "\x1b[1;37m" : "\x1b[30m", frame_color);
  }
}
