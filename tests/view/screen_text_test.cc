// The text form of a screen as the caller's terminal shows it: the colour
// sequences the view makes for the sysop's terminal, where each row starts
// and ends in the default colour, and the mark lines around the rows that
// scroll away.
#include "view/screen_text.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "terminal/caller_screen.h"

using namespace talvorik::view;

namespace {

namespace terminal = talvorik::terminal;

// Fixture that feeds raw screen bytes through the caller's terminal and compares the text the view
// makes of the resulting cells, so a failure here can come from either step.
class ScreenTextOf : public testing::Test {
 protected:
  // The table has to be filled before Text() runs, since the terminal is built from it.
  void SetUp() override { terminal::LoadCp437Glyphs(&glyphs_); }

  // Colour cases keep the default height, which their few rows never fill; the scrolling test
  // passes a small one.
  std::string Text(const std::string& screen, int rows = terminal::kDefaultTerminalRows) {
    return ScreenText(terminal::CallerTerminal(glyphs_, rows).Render(screen));
  }

  terminal::Cp437Glyphs glyphs_;
};

}  // namespace

// Each expected colour sequence opens with 0, so it holds whatever came before: after the bold Y,
// plain 33 would leave b bold, while 0;33 does not.
TEST_F(ScreenTextOf, ColoursAreTheViewsOwnSequencesAndEveryRowEndsInTheDefault) {
  const struct {
    const char* what;
    std::string screen;
    std::string text;
  } cases[] = {
      {"bright and normal", "\x1b[1;33mY\x1b[0;33mb\r\n",
       "\x1b[0;1;33mY\x1b[0;33mb\x1b[0m\n"},
      {"bold black is grey, bold light grey is white", "\x1b[1;30mG\x1b[1;37mW\r\n",
       "\x1b[0;1;30mG\x1b[0;1;37mW\x1b[0m\n"},
      {"light grey without bold is the default: no sequence", "\x1b[1;31mR\x1b[0;37mg\r\n",
       "\x1b[0;1;31mR\x1b[0mg\n"},
      {"a row that ends in the default gets no second reset", "\x1b[0;36mc\x1b[0mx\r\n",
       "\x1b[0;36mc\x1b[0mx\n"},
      {"a colour in force over the line end starts each row again",
       "\x1b[1;32mA\r\nB\r\n", "\x1b[0;1;32mA\x1b[0m\n\x1b[0;1;32mB\x1b[0m\n"},
      {"blanks take the colour in force", "\x1b[1;36mA \x1b[1;32m B  \r\n",
       "\x1b[0;1;36mA  \x1b[0;1;32mB  \x1b[0m\n"},
      {"a row of blanks alone shows no colour", "\x1b[1;35m   \x1b[0m\r\nx\r\n", "   \nx\n"},
      {"an empty row inside the screen stays empty", "\x1b[0;34mA\r\n\r\nB\r\n",
       "\x1b[0;34mA\x1b[0m\n\n\x1b[0;34mB\x1b[0m\n"},
      {"the cells never written at a row's end are left out", "A\t\r\n", "A\n"},
  };
  for (const auto& c : cases) EXPECT_TRUE(SameBytes(c.text, Text(c.screen))) << c.what;
}

// The colour code is 30 plus the foreground, so 3 gives 33, and bold puts 1 before it. A default
// cell gets the bare reset.
TEST_F(ScreenTextOf, ColorSequenceOfEachKindOfCell) {
  terminal::Cell bright;
  bright.foreground = 3;
  bright.bold = true;
  terminal::Cell normal;
  normal.foreground = 3;
  EXPECT_EQ("\x1b[0;1;33m", ColorSequence(bright));
  EXPECT_EQ("\x1b[0;33m", ColorSequence(normal));
  EXPECT_EQ("\x1b[0m", ColorSequence(terminal::Cell{}));
}

// Four rows on two lines push 4 - 2 = 2 away. The input has no line end after d, because one would
// move the cursor down and scroll c away too.
TEST_F(ScreenTextOf, RowsThatScrollAwayStandBetweenMarkLines) {
  EXPECT_TRUE(SameBytes("-- 4 lines: on a 2-line terminal the first two lines scroll away; "
                        "these lines scroll away:\n"
                        "a\n"
                        "\x1b[0;1;31mb\x1b[0m\n"
                        "-- the terminal's 2 lines begin here:\n"
                        "c\n"
                        "d\n",
                        Text("a\r\n\x1b[1;31mb\x1b[0m\r\nc\r\nd", 2)));
  // Two rows exactly fill the terminal, so no mark lines appear.
  EXPECT_TRUE(SameBytes("a\nb\n", Text("a\r\nb", 2)));
}
