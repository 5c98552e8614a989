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
  LoadCp437Glyphs(&glyphs);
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

// A screen whose only escape sequences set colours is put together from its
// lines' shapes: where each line goes, whether it reaches column 80, and the
// characters of its first row are what the screen shown whole gives.
TEST(CallerTerminal, LinesOfGlyphsShapedAsTheTerminalShowsThem) {
  Cp437Glyphs glyphs;
  LoadCp437Glyphs(&glyphs);
  const std::string box = "\xc9\xcd\xbb\xba\xb0\xdb\xfe\xff";  // box, blocks, 0xFF
  const struct {
    const char* what;
    std::string screen;
    int rows = kDefaultTerminalRows;
  } cases[] = {
      {"79 glyphs, then 80, then 81", std::string(79, 'a') + "\r\n" + std::string(80, '\xc4') +
                                          "\r\n" + std::string(81, 'b') + "\r\n"},
      {"a blank in column 80", std::string(79, 'c') + " \r\nd\r\n"},
      {"colours between the glyphs",
       "\x1b[1;34m" + box + "\x1b[0m" + box + "\x1b[1;3m\r\n\x1b[0;37m\r\n"},
      {"an empty line, a line of colours alone, no last line end",
       "\r\n\x1b[1;31m\r\n" + std::string(40, '\xb1')},
      {"a control byte among the glyphs", "ab\tc\r\n" + std::string(85, 'e') + "\bx\r\n"},
      // Below column 80 of the terminal's last row a line feed makes the
      // next glyph wrap once more than it does higher up: where a line
      // stands changes what it makes.
      {"a line feed after column 80, on the last row", std::string(160, 'a') + "\n" + "a", 2},
      {"a line feed after column 80, lines before it",
       std::string(80, 'a') + "\r\n" + std::string(80, 'a') + "\na\r\n", 2},
      {"thirty lines on three rows", [] {
         std::string screen;
         for (int i = 0; i < 30; ++i) screen += "line " + std::to_string(i) + "\r\n";
         return screen;
       }(), 3},
  };
  for (const auto& c : cases) {
    CallerTerminal terminal(glyphs, c.rows);
    const CallerScreen shaped = terminal.Render(c.screen, Readback::kLines);
    const CallerScreen whole = RenderScreen(glyphs, c.screen, c.rows);
    ASSERT_EQ(whole.lines.size(), shaped.lines.size()) << c.what;
    EXPECT_EQ(whole.filled, shaped.filled) << c.what;
    EXPECT_EQ(whole.scrolled, shaped.scrolled) << c.what;
    EXPECT_EQ(whole.cursor_row, shaped.cursor_row) << c.what;
    for (std::size_t i = 0; i < whole.lines.size(); ++i) {
      const ScreenLine& want = whole.lines[i];
      const ScreenLine& got = shaped.lines[i];
      EXPECT_EQ(want.first_row, got.first_row) << c.what << ", line " << i;
      EXPECT_EQ(want.last_row, got.last_row) << c.what << ", line " << i;
      EXPECT_EQ(want.reaches_last_column, got.reaches_last_column) << c.what << ", line " << i;
      ASSERT_EQ(static_cast<std::size_t>(kTerminalColumns), got.first_cells.size());
      // A row below the last filled one holds nothing.
      const CellRow row = want.first_row < whole.rows.size() ? whole.rows[want.first_row]
                                                              : CellRow(kTerminalColumns);
      // A cell left blank reads back as a blank (written when a character
      // stands after it on the row).
      for (std::size_t k = 0; k < row.size(); ++k) {
        const Cell& cell = got.first_cells[k];
        if (row[k].written) {
          EXPECT_TRUE(cell.written) << c.what << ", line " << i << ", column " << k + 1;
        }
        EXPECT_EQ(row[k].written ? row[k].character : U' ', cell.character)
            << c.what << ", line " << i << ", column " << k + 1;
      }
    }
  }
}

}  // namespace

namespace {

// libvterm keeps 16 arguments of a control sequence; the terminal ignores
// the rest, as a caller's terminal does. Fed to libvterm, the seventeenth
// separator writes past its table, and the terminal's end then frees a
// pointer it overwrote: the last case ends the test program that way.
TEST(CallerTerminal, ArgumentsPastTheSixteenthAreIgnored) {
  Cp437Glyphs glyphs;
  LoadCp437Glyphs(&glyphs);
  std::string sixteen_resets;
  for (int i = 0; i < 16; ++i) sixteen_resets += "0;";
  const struct {
    const char* what;
    std::string screen;
    int foreground;
  } cases[] = {
      {"sixteen arguments, the last sets red", "\x1b[" + sixteen_resets.substr(0, 30) + "31mX\r\n", 1},
      {"red as the seventeenth argument", "\x1b[" + sixteen_resets + "31mX\r\n", kLightGrey},
      {"sixty separators", "\x1b[31m\x1b[" + std::string(60, ';') + "mX\r\n", kLightGrey},
      {"seventeen separators, the sequence left open", "X\x1b[" + std::string(17, ';'), kLightGrey},
      // The terminal passes over glyphs and intermediate bytes between ESC
      // and "[": the sequence is a control sequence all the same.
      {"a glyph between ESC and [, sixteen arguments",
       "\x1b\xff[" + sixteen_resets.substr(0, 30) + "31mX\r\n", 1},
      {"a glyph between ESC and [, red the seventeenth",
       "\x1b\xff[" + sixteen_resets + "31mX\r\n", kLightGrey},
      {"a blank and NULs between ESC and [, red the seventeenth",
       std::string("\x1b \0\0[", 5) + sixteen_resets + "31mX\r\n", kLightGrey},
      {"an intermediate byte among the arguments, red the seventeenth",
       "\x1b[" + sixteen_resets.substr(0, 30) + " " + ";31mX\r\n", kLightGrey},
  };
  for (const auto& c : cases) {
    const CallerScreen shown = RenderScreen(glyphs, c.screen, kDefaultTerminalRows);
    ASSERT_FALSE(shown.rows.empty()) << c.what;
    const Cell& first = shown.rows[0][0];
    EXPECT_EQ(U'X', first.character) << c.what;
    EXPECT_EQ(c.foreground, first.foreground) << c.what;
  }
}

}  // namespace
