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
    const CallerScreen whole = CallerTerminal(glyphs, c.rows).Render(c.screen);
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
      // A colon separates sub-arguments, which libvterm keeps in the same
      // table.
      {"sixty colons", "\x1b[31m\x1b[" + std::string(60, ':') + "mX\r\n", kLightGrey},
      {"red with twenty empty sub-arguments", "\x1b[31" + std::string(20, ':') + "mX\r\n", 1},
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
    const CallerScreen shown = CallerTerminal(glyphs, kDefaultTerminalRows).Render(c.screen);
    ASSERT_FALSE(shown.rows.empty()) << c.what;
    const Cell& first = shown.rows[0][0];
    EXPECT_EQ(U'X', first.character) << c.what;
    EXPECT_EQ(c.foreground, first.foreground) << c.what;
  }
}

}  // namespace

namespace {

// A row's characters in UTF-8, a cell nothing was written into as a blank,
// without the blanks after the last written cell.
std::string TextOf(const CellRow& row) {
  std::string text;
  std::size_t end = 0;
  for (const Cell& cell : row) {
    AppendUtf8(cell.written ? cell.character : U' ', &text);
    if (cell.written) end = text.size();
  }
  text.resize(end);
  return text;
}

// Where a line went, as a ScreenLine tells it.
struct Went {
  std::size_t first_row;
  std::size_t last_row;
  bool reaches_last_column;
  bool operator==(const Went&) const = default;
};

std::vector<Went> WentOf(const CallerScreen& shown) {
  std::vector<Went> went;
  for (const ScreenLine& line : shown.lines)
    went.push_back({line.first_row, line.last_row, line.reaches_last_column});
  return went;
}

std::string Described(const std::vector<Went>& went) {
  std::string text;
  for (const Went& w : went)
    text += "{" + std::to_string(w.first_row) + ", " + std::to_string(w.last_row) + ", " +
            (w.reaches_last_column ? "true" : "false") + "} ";
  return text;
}

// What the terminal shows of a screen, as the tests below expect it.
struct Shown {
  std::vector<std::string> rows;  // TextOf each row, the scrolled ones first
  std::size_t filled;
  std::size_t scrolled;
  std::size_t cursor_row;
  std::vector<Went> lines;
};

void ExpectShown(const Shown& expected, const CallerScreen& shown, const std::string& what) {
  std::vector<std::string> rows;
  for (const CellRow& row : shown.rows) rows.push_back(TextOf(row));
  EXPECT_EQ(expected.rows, rows) << what;
  EXPECT_EQ(expected.filled, shown.filled) << what;
  EXPECT_EQ(expected.scrolled, shown.scrolled) << what;
  EXPECT_EQ(expected.cursor_row, shown.cursor_row) << what;
  EXPECT_EQ(expected.lines, WentOf(shown))
      << what << ": want " << Described(expected.lines) << "got " << Described(WentOf(shown));
}

}  // namespace

// The rows a screen fills, where each of its lines went and whether it
// reached column 80, as a caller's terminal shows them: a control byte that
// a terminal drops takes no column, a line that moves the cursor up ends on
// the row it began on, an unended last line that only moves the cursor
// fills its row, and a wrapped line whose rows scrolled away still reached
// column 80.
TEST(CallerTerminal, RowsAndLinesOfAScreen) {
  Cp437Glyphs glyphs;
  LoadCp437Glyphs(&glyphs);
  const std::string ten_tabs(10, '\t');
  const struct {
    const char* what;
    std::string screen;
    int height;
    Shown shown;
    // Read back as lines, the characters of each line's first row as they
    // stood when its bytes were in.
    std::vector<std::string> first_rows;
  } cases[] = {
      {"DEL and NUL between glyphs", std::string("a\x7f" "b\0c\r\n", 7), 24,
       {{"abc"}, 1, 0, 1, {{0, 0, false}}},
       {"abc"}},
      {"DEL among the frame's glyphs", "\xba\x7f\x7f\xba\r\n", 24,
       {{"\u2551\u2551"}, 1, 0, 1, {{0, 0, false}}},
       {"\u2551\u2551"}},
      {"ESC [A on the second line", "top\r\nUp\x1b[Award\r\n", 24,
       {{"toward", "Up"}, 2, 0, 1, {{0, 0, false}, {1, 1, false}}},
       {"top", "Up"}},
      {"a TAB as the unended last line", "X\r\n\t", 24,
       {{"X", ""}, 2, 0, 1, {{0, 0, false}, {1, 1, false}}},
       {"X", ""}},
      {"a TAB alone", "\t", 24, {{""}, 1, 0, 0, {{0, 0, false}}}, {""}},
      {"an ended last line", "X\r\n", 24, {{"X"}, 1, 0, 1, {{0, 0, false}}}, {"X"}},
      // Ten tabs reach column 80; the line feeds then scroll both rows of
      // the line away.
      {"a line wrapped, its rows scrolled away", ten_tabs + "xy\n\n", 2,
       {{std::string(79, ' ') + "x", "y", "", ""}, 4, 2, 3, {{0, 3, true}}},
       {std::string(79, ' ') + "x"}},
      {"a line wrapped in view", ten_tabs + "xy", 2,
       {{std::string(79, ' ') + "x", "y"}, 2, 0, 1, {{0, 1, true}}},
       {std::string(79, ' ') + "x"}},
      // ESC 8 puts the cursor back where ESC 7 saved it, on the first row;
      // the digit and "m" after each are no colour sequence but text.
      // CR and LF act within a control sequence, which the next line's
      // first byte then ends.
      {"an unfinished sequence at a line's end", "X\x1b[1;3\r\nY\r\nZ\r\n", 24,
       {{"X", "", "Z"}, 3, 0, 3, {{0, 0, false}, {1, 1, false}, {2, 2, false}}},
       {"X", "", "Z"}},
      {"ESC 7 and ESC 8", "Saved\x1b" "7m here\r\nback\x1b" "8m!\r\nnext\r\n", 24,
       {{"Savedm!here", "next"}, 2, 0, 2, {{0, 0, false}, {1, 1, false}, {1, 1, false}}},
       {"Savedm here", "back", "next"}},
  };
  for (const auto& c : cases) {
    const CallerScreen cells = CallerTerminal(glyphs, c.height).Render(c.screen);
    ExpectShown(c.shown, cells, c.what);
    for (const ScreenLine& line : cells.lines) EXPECT_TRUE(line.first_cells.empty()) << c.what;
    // Read back as lines, the screen's rows stay unread; each line gives
    // the characters of its first row as they stood when it was in.
    CallerTerminal terminal(glyphs, c.height);
    Shown lines = c.shown;
    lines.rows.clear();
    const CallerScreen shown = terminal.Render(c.screen, Readback::kLines);
    ExpectShown(lines, shown, std::string(c.what) + ", lines");
    std::vector<std::string> first_rows;
    for (const ScreenLine& line : shown.lines) first_rows.push_back(TextOf(line.first_cells));
    EXPECT_EQ(c.first_rows, first_rows) << c.what;
  }
}

// CAN and SUB end a control sequence, as libvterm reads them: the argument
// bytes after them are text, shown however many separators stood before.
TEST(CallerTerminal, CancelAndSubstituteEndASequence) {
  Cp437Glyphs glyphs;
  LoadCp437Glyphs(&glyphs);
  const std::string fifteen(15, ';');
  const struct {
    const char* what;
    std::string screen;
    const char* row;
  } cases[] = {
      {"SUB after fifteen separators", "\x1b[" + fifteen + "\x1a;;X\r\n", ";;X"},
      {"CAN after fifteen separators", "\x1b[" + fifteen + "\x18;;X\r\n", ";;X"},
      {"SUB after ESC", "\x1b\x1a[1;31mX\r\n", "[1;31mX"},
      {"fifteen separators and more", "\x1b[" + fifteen + ";;X;\r\n", ";"},
  };
  for (const auto& c : cases) {
    const CallerScreen shown = CallerTerminal(glyphs, kDefaultTerminalRows).Render(c.screen);
    ASSERT_FALSE(shown.rows.empty()) << c.what;
    EXPECT_EQ(c.row, TextOf(shown.rows[0])) << c.what;
  }
}

// The colour a sequence sets: the bright colours (90 to 97, and 8 to 15 of
// the palette) are the normal ones in bold; a colour past the palette's
// sixteen leaves the default.
TEST(CellAfter, TheColourASequenceSets) {
  Cp437Glyphs glyphs;
  LoadCp437Glyphs(&glyphs);
  CallerTerminal terminal(glyphs, kDefaultTerminalRows);
  const struct {
    const char* sequence;
    int foreground;
    bool bold;
  } cases[] = {
      {"", kLightGrey, false},
      {"\x1b[34m", 4, false},
      {"\x1b[0;1;33m", 3, true},
      {"\x1b[90m", kBlack, true},
      {"\x1b[97m", kLightGrey, true},
      {"\x1b[38;5;9m", 1, true},
      {"\x1b[38;5;200m", kLightGrey, false},
      {"\x1b[1;31m\r\n", 1, true},  // the character on the next row
      {"A\x1b[31m", 1, false},        // after another character
  };
  for (const auto& c : cases) {
    const Cell cell = CellAfter(&terminal, c.sequence);
    EXPECT_TRUE(cell.written) << c.sequence;
    EXPECT_EQ(U'X', cell.character) << c.sequence;
    EXPECT_EQ(c.foreground, cell.foreground) << c.sequence;
    EXPECT_EQ(c.bold, cell.bold) << c.sequence;
  }
}

// What scrolls away of a screen taller than the terminal, in words.
TEST(ScrollPhrase, TellsTheLinesThatScrollAway) {
  Cp437Glyphs glyphs;
  LoadCp437Glyphs(&glyphs);
  const struct {
    int lines;
    const char* phrase;
  } cases[] = {
      {23, ""},
      {24, "24 lines: on a 24-line terminal the first line scrolls away"},
      {25, "25 lines: on a 24-line terminal the first two lines scroll away"},
      {26, "26 lines: on a 24-line terminal the first three lines scroll away"},
      {27, "27 lines: on a 24-line terminal the first 4 lines scroll away"},
  };
  for (const auto& c : cases) {
    std::string screen;
    for (int i = 0; i < c.lines; ++i) screen += "line " + std::to_string(i + 1) + "\r\n";
    EXPECT_EQ(c.phrase, ScrollPhrase(CallerTerminal(glyphs, kDefaultTerminalRows).Render(screen)))
        << c.lines;
  }
}


// A terminal has from 2 to 999 rows: a height outside is taken to the
// nearest, as the screen shown on it tells.
TEST(CallerTerminal, TheHeightIsTakenIntoItsRange) {
  Cp437Glyphs glyphs;
  LoadCp437Glyphs(&glyphs);
  const struct {
    int asked;
    int height;
    std::size_t scrolled;  // of three lines
  } cases[] = {{-5, 2, 2}, {0, 2, 2}, {1, 2, 2}, {2, 2, 2}, {3, 3, 1}, {999, 999, 0}, {1000, 999, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.height, CallerTerminal(glyphs, c.asked).height()) << c.asked;
    const CallerScreen shown = CallerTerminal(glyphs, c.asked).Render("a\r\nb\r\nc\r\n");
    EXPECT_EQ(c.height, shown.height) << c.asked;
    EXPECT_EQ(c.scrolled, shown.scrolled) << c.asked;
    EXPECT_EQ(3u, shown.filled) << c.asked;
  }
}
