// How a screen file is judged against the screen a run writes now.
#include "board/screen_health.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using talvorik::board::JudgeScreen;
using talvorik::board::ScreenState;

// A small screen as a run writes it: header, one entry line, bottom line.
const std::string kHeader = "     \xc9\xcd\xcd\xbb\r\n     \xcc\xcd\xcd\xb9\r\n";
const std::string kEntry = "     \xba [A] Alpha \xba\r\n";
const std::string kBottom = "     \xc8\xcd\xcd\xbc\x1b[0m\r\n";
const std::string kScreen = kHeader + kEntry + kBottom;

}  // namespace

TEST(JudgeScreen, CurrentLongerCutShortOrStale) {
  const struct {
    const char* name;
    std::string on_disk;
    ScreenState state;
  } cases[] = {
      {"the same bytes", kScreen, ScreenState::kCurrent},
      {"empty: a run stopped at its create", "", ScreenState::kCutShort},
      {"the header alone", kHeader, ScreenState::kCutShort},
      {"stopped inside the bottom line", kScreen.substr(0, kScreen.size() - 3),
       ScreenState::kCutShort},
      {"an older screen cut after its entries, no bottom line",
       kHeader + "     \xba [B] Beta  \xba\r\n", ScreenState::kCutShort},
      {"another entry, bottom line there", kHeader + "     \xba [B] Beta  \xba\r\n" + kBottom,
       ScreenState::kStale},
      {"one entry more", kHeader + kEntry + kEntry + kBottom, ScreenState::kStale},
      // What a run writes, with bytes after its bottom line, is whole.
      {"one byte more after the bottom line", kScreen + "x", ScreenState::kLonger},
      {"an LF appended", kScreen + "\n", ScreenState::kLonger},
      {"a byte 26 appended", kScreen + "\x1a", ScreenState::kLonger},
      {"the bottom line twice", kScreen + kBottom, ScreenState::kLonger},
      // Written before the frame style changed: the plain screen's SINGLE
      // frame (single sides, double lines), and the colour screen's DOUBLE
      // one in light blue.
      {"the bottom line of another frame style",
       kHeader + kEntry + "     \xd4" + std::string(66, '\xcd') + "\xbe\r\n", ScreenState::kStale},
      {"the bottom line of another frame colour",
       kHeader + kEntry + "     \x1b[1;34m\xc8" + std::string(66, '\xcd') + "\x1b[1;34m\xbc\x1b[0m\r\n",
       ScreenState::kStale},
      {"cut inside such a bottom line",
       kHeader + kEntry + "     \xd4" + std::string(60, '\xcd'), ScreenState::kCutShort},
  };
  for (const auto& c : cases) EXPECT_EQ(c.state, JudgeScreen(c.on_disk, kScreen)) << c.name;
}
