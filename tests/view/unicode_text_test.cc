// Code page 437 texts as UTF-8.
#include "view/unicode_text.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

using namespace talvorik;

TEST(Utf8FromCp437, GlyphsNulAndControlBytes) {
  terminal::Cp437Glyphs glyphs;
  terminal::LoadCp437Glyphs(&glyphs);
  // Double frame corner and side, a single side, a block, NUL as a blank,
  // and ESC, CR, LF kept.
  EXPECT_TRUE(SameBytes("\xE2\x95\x94\xE2\x95\x91\xE2\x94\x82\xE2\x96\x88 \x1b\r\n",
                        view::Utf8FromCp437(glyphs, std::string("\xC9\xBA\xB3\xDB\0\x1b\r\n", 8))));
  EXPECT_TRUE(SameBytes("", view::Utf8FromCp437(glyphs, "")));
}
