#include "terminal/caller_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/cp437_glyphs.h"

namespace {

using namespace talvorik::terminal;

// Where the first written cell of a screen stands, and how it looks.
struct Written {
  std::size_t row = 0;
  std::size_t column = 0;
  char32_t character = 0;
  int foreground = 0;
  bool bold = false;
};

Written FirstWritten(const CallerScreen& shown) {
  for (std::size_t r = 0; r < shown.rows.size(); ++r)
    for (std::size_t c = 0; c < shown.rows[r].size(); ++c) {
      const Cell& cell = shown.rows[r][c];
      if (cell.written) return Written{r, c, cell.character, cell.foreground, cell.bold};
    }
  ADD_FAILURE() << "the screen shows no written cell";
  return Written{};
}

// One terminal shows screen after screen: whatever the screen before did
// (an unfinished sequence, a cursor saved with ESC 7 in another place and
// colour), the next one looks as it does on a terminal of its own.
TEST(CallerTerminal, AScreenLooksTheSameWhateverTheScreenBeforeLeft) {
  Cp437Glyphs glyphs;
  ASSERT_EQ(0, LoadCp437Glyphs(&glyphs));
  const std::string restores = "\x1b" "8Y\r\n";  // ESC 8: back to the saved cursor
  const struct {
    const char* what;
    std::string before;
  } cases[] = {
      {"a cursor saved elsewhere, in bold red", "\x1b[5;10H\x1b[1;31m\x1b" "7X\r\n"},
      {"an unfinished sequence", "X\x1b[1;3"},
      {"nothing", ""},
  };
  CallerTerminal alone(glyphs, kDefaultTerminalRows);
  const Written expected = FirstWritten(alone.Render(restores));
  EXPECT_EQ(U'Y', expected.character);
  for (const auto& c : cases) {
    CallerTerminal reused(glyphs, kDefaultTerminalRows);
    (void)reused.Render(c.before);
    const Written shown = FirstWritten(reused.Render(restores));
    EXPECT_EQ(expected.row, shown.row) << c.what;
    EXPECT_EQ(expected.column, shown.column) << c.what;
    EXPECT_EQ(expected.character, shown.character) << c.what;
    EXPECT_EQ(expected.foreground, shown.foreground) << c.what;
    EXPECT_EQ(expected.bold, shown.bold) << c.what;
  }
}

}  // namespace
