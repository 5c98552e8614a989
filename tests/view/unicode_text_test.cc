// Code page 437 as UTF-8, and the converter that owns its iconv handle.
#include "view/unicode_text.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "support/test_support.h"

using namespace talvorik::view;

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

static_assert(!std::is_copy_constructible_v<Cp437Converter>);
static_assert(std::is_nothrow_move_constructible_v<Cp437Converter>);

}  // namespace

TEST(Cp437Converter, GlyphsNulAndControlBytes) {
  Cp437Converter converter;
  ASSERT_EQ(0, OpenCp437Converter(&converter));
  // Double frame corner and side, a single side, a block, NUL as a blank,
  // and ESC, CR, LF kept.
  EXPECT_TRUE(SameBytes("\xE2\x95\x94\xE2\x95\x91\xE2\x94\x82\xE2\x96\x88 \x1b\r\n",
                        Utf8FromCp437(converter, std::string("\xC9\xBA\xB3\xDB\0\x1b\r\n", 8))));
}

// The converter is moved, never copied: the handle goes with it, and the
// one left behind holds none to close.
TEST(Cp437Converter, MovingHandsTheHandleOver) {
  Cp437Converter first;
  ASSERT_EQ(0, OpenCp437Converter(&first));
  const iconv_t handle = first.handle;
  Cp437Converter second = std::move(first);
  EXPECT_EQ(kNoConversion, first.handle);
  EXPECT_EQ(handle, second.handle);
  EXPECT_TRUE(SameBytes("\xE2\x95\x91", Utf8FromCp437(second, "\xBA")));
  Cp437Converter third;
  third = std::move(second);
  EXPECT_EQ(kNoConversion, second.handle);
  EXPECT_EQ(handle, third.handle);
}
