// The characters of code page 437 as iconv maps them, and the bytes a
// UTF-8 terminal is fed.
#include "terminal/cp437_glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace talvorik::terminal;

class Cp437GlyphsTest : public testing::Test {
 protected:
  void SetUp() override { LoadCp437Glyphs(&glyphs_); }
  Cp437Glyphs glyphs_;
};

// Letters, the frame and block glyphs, accented letters, the last byte,
// and the control bytes, which stay themselves rather than take the
// pictures some code page 437 terminals draw for them.
TEST_F(Cp437GlyphsTest, EachByteHasItsCharacter) {
  const struct {
    unsigned char byte;
    char32_t character;
  } cases[] = {
      {0x41, U'A'},       {0x7E, U'~'},       {0x80, U'\u00C7'}, {0x9B, U'\u00A2'},
      {0xB3, U'\u2502'},  {0xBA, U'\u2551'},  {0xC9, U'\u2554'}, {0xCD, U'\u2550'},
      {0xDB, U'\u2588'},  {0xE1, U'\u00DF'},  {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
      {0x00, 0x00},       {0x01, 0x01},       {0x0A, 0x0A},      {0x1B, 0x1B},
      {0x7F, 0x7F},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<unsigned>(c.character),
              static_cast<unsigned>(glyphs_.characters[c.byte]))
        << "byte 0x" << std::hex << static_cast<int>(c.byte);
}

// Every byte of the code page has a character: none is left at U+FFFD or
// at 0 (the table's state before it is filled) but NUL.
TEST_F(Cp437GlyphsTest, NoByteIsRefused) {
  for (int byte = 1; byte < 256; ++byte) {
    EXPECT_NE(0u, static_cast<unsigned>(glyphs_.characters[byte])) << byte;
    EXPECT_NE(0xFFFDu, static_cast<unsigned>(glyphs_.characters[byte])) << byte;
  }
}

TEST_F(Cp437GlyphsTest, TerminalInputIsUtf8WithTheControlsKept) {
  const std::string input =
      TerminalInput(glyphs_, std::string("\xC9\xCD\x1b[1;33mA\xDB\0\r\n", 14));
  EXPECT_EQ(std::string("\xE2\x95\x94\xE2\x95\x90\x1b[1;33mA\xE2\x96\x88\0\r\n", 20), input);
}

// Characters past the Basic Multilingual Plane take four bytes each: the
// input has room for them however many there are.
TEST(TerminalInput, FourByteCharactersAllFit) {
  Cp437Glyphs wide;
  for (char32_t& character : wide.characters) character = U'\U0001F600';
  const std::string input = TerminalInput(wide, std::string(300, 'x'));
  ASSERT_EQ(1200u, input.size());
  for (std::size_t i = 0; i < input.size(); i += 4)
    ASSERT_EQ("\xF0\x9F\x98\x80", input.substr(i, 4)) << "at byte " << i;
}

TEST(AppendUtf8, EachLengthOfUtf8) {
  std::string out;
  for (char32_t character : {U'A', U'\u00E9', U'\u2554', U'\U0001F600'})
    AppendUtf8(character, &out);
  EXPECT_EQ("A\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80", out);
}

// The last character of each length and the first of the next.
TEST(AppendUtf8, EachLengthEndsWhereTheNextBegins) {
  const struct {
    char32_t character;
    const char* bytes;
  } cases[] = {
      {U'\u007F', "\x7F"},         {U'\u0080', "\xC2\x80"},
      {U'\u07FF', "\xDF\xBF"},     {U'\u0800', "\xE0\xA0\x80"},
      {U'\uFFFF', "\xEF\xBF\xBF"}, {U'\U00010000', "\xF0\x90\x80\x80"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendUtf8(c.character, &out);
    EXPECT_EQ(c.bytes, out) << std::hex << static_cast<unsigned>(c.character);
  }
}

}  // namespace
