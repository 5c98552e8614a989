// Code page 437 texts as UTF-8.
#include "view/screen_text.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

using namespace talvorik;

TEST(Utf8FromCp437, GlyphsNulAndControlBytes) {
  terminal::Cp437Glyphs glyphs;
  terminal::LoadCp437Glyphs(&glyphs);
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      // Double frame corner and side, a single side, a block, NUL as a blank.
      {std::string("\xC9\xBA\xB3\xDB\0", 5), "\xE2\x95\x94\xE2\x95\x91\xE2\x94\x82\xE2\x96\x88 "},
      // ESC c, which would reset the sysop's terminal, and the other
      // control bytes shown, not sent.
      {"Reset \x1b" "c", "Reset \\x1Bc"},
      {"a\tb\r\n\x7f\x07", "a\\x09b\\x0D\\x0A\\x7F\\x07"},
      {"\x1b[2J\xDB", "\\x1B[2J\xE2\x96\x88"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_TRUE(SameBytes(c.shown, view::Utf8FromCp437(glyphs, c.bytes)));
}
