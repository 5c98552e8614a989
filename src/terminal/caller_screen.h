// What a caller's terminal shows of a screen: its bytes fed through libvterm, a terminal emulator,
// at 80 columns and a chosen height, read back as cells (character, foreground, bold) and rows that
// scroll away.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/cp437_glyphs.h"

namespace talvorik::terminal {

inline constexpr int kTerminalColumns = 80;
inline constexpr int kDefaultTerminalRows = 24;
// The fewest and the most rows a terminal may have. On one row libvterm keeps no row that scrolls
// away: two behave as every caller's terminal.
inline constexpr int kFewestTerminalRows = 2;
inline constexpr int kMostTerminalRows = 999;

// Reads the rows of --rows, kFewestTerminalRows to kMostTerminalRows in decimal digits alone
// (leading zeros allowed): sets *rows and returns the empty text, or returns what is wrong, the
// text as cli::Shown shows it: "--rows takes a number of lines from 2 to 999, not 'abc'".
std::string ReadRowsOption(std::string_view text, int* rows);

// The eight foregrounds of the colour sequences 30 to 37, in their order.
inline constexpr int kBlack = 0;
inline constexpr int kLightGrey = 7;  // a terminal's default foreground

// One character cell of the terminal.
struct Cell {
  char32_t character = U' ';
  int foreground = kLightGrey;  // kBlack to kLightGrey; bold brightens it
  bool bold = false;
  bool written = false;  // false for a cell nothing was written into
};

using CellRow = std::vector<Cell>;  // kTerminalColumns cells

// Where one line of the screen's bytes (with its CR LF) went: the rows, counted as
// CallerScreen::rows, from the cursor's when it began to the cursor's before its line end (more
// than one when the line wraps).
struct ScreenLine {
  std::size_t first_row = 0;
  std::size_t last_row = 0;
  bool reaches_last_column = false;  // a character stands in column 80
  // With Readback::kLines, the characters of the first row when the bytes were in (blanks between
  // them written, colours default); else empty.
  CellRow first_cells;
};

// What Render reads back: every row's cells, or where the screen's lines went and the characters of
// their first rows (rows stays empty).
enum class Readback { kCells, kLines };

struct CallerScreen {
  int height = kDefaultTerminalRows;  // the terminal's rows
  // How many rows the screen filled: rows.size() with Readback::kCells.
  std::size_t filled = 0;
  // Every row the screen filled: the rows that scrolled away, then the terminal's rows down to the
  // last with a character or the cursor past column 1.
  std::vector<CellRow> rows;
  std::size_t scrolled = 0;       // how many of rows scrolled away
  std::size_t cursor_row = 0;     // where the cursor ended, counted as first_row
  std::vector<ScreenLine> lines;  // one per line of the screen's bytes
};

// The libvterm terminals of a CallerTerminal, and the lines they showed.
struct Terminals;

// A libvterm terminal of kTerminalColumns columns and height rows (taken into kFewestTerminalRows
// to kMostTerminalRows) that shows one screen after another, reset as by ESC c before each. With
// Readback::kLines, a screen whose only escape sequences set colours is put together from the
// shapes of its lines, each distinct line shown once on a terminal of its own, which gives what
// showing it whole gives.
class CallerTerminal {
 public:
  CallerTerminal(const Cp437Glyphs& glyphs, int height);
  ~CallerTerminal();

  // Feeds the code page 437 bytes of a screen (TerminalInput) and reads back what the terminal
  // shows. Control bytes and escape sequences act as they do there: NUL and DEL are dropped, TAB
  // moves to the next tab stop, ESC c resets the terminal. Never fails; out of memory, libvterm
  // ends the process.
  CallerScreen Render(std::string_view screen, Readback readback = Readback::kCells);

  const Cp437Glyphs& glyphs() const { return glyphs_; }
  int height() const { return height_; }

 private:
  const Cp437Glyphs& glyphs_;
  int height_;
  std::unique_ptr<Terminals> terminals_;
};

// The cell that a character gets after the bytes of sequence on the terminal, reset as for a screen
// of its own: the colour a colour sequence sets.
Cell CellAfter(CallerTerminal* terminal, std::string_view sequence);

// How many rows a screen takes, and what scrolls away, in words: "24 lines: on a 24-line terminal
// the first line scrolls away"; empty when nothing scrolls away.
std::string ScrollPhrase(const CallerScreen& screen);

}  // namespace talvorik::terminal
