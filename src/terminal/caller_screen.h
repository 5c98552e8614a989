// What a caller's terminal shows of a screen: the screen's bytes fed
// through libvterm, a terminal emulator, at 80 columns and a chosen
// height, as cells (character, foreground, bold) and the lines that
// scroll away above them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/cp437_glyphs.h"

namespace talvorik::terminal {

inline constexpr int kTerminalColumns = 80;
inline constexpr int kDefaultTerminalRows = 24;
// The fewest and the most rows a terminal may be given here. On one row
// libvterm keeps no row that scrolls away, so a line feed there would lose
// what a taller terminal counts: two rows is the least that behaves as
// every terminal of callers does.
inline constexpr int kFewestTerminalRows = 2;
inline constexpr int kMostTerminalRows = 999;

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

// Where one line of the screen's bytes (up to and with its CR LF) went:
// the rows of CallerScreen::rows that its bytes wrote into, from the row
// the cursor stood on when it began to the row it stood on before its line
// end (more than one when the line wraps).
struct ScreenLine {
  std::size_t first_row = 0;
  std::size_t last_row = 0;
  bool reaches_last_column = false;  // a character stands in column 80
  // With Readback::kLines, the characters of the first row as it stood
  // when the bytes were in (the blanks between them count as written, the
  // foreground and bold stay at their defaults); empty with kCells.
  CellRow first_cells;
};

// What RenderScreen reads back of the terminal: every row's cells, or
// where the screen's lines went and the characters of their first rows, for
// a judge of them (rows stays empty).
enum class Readback { kCells, kLines };

struct CallerScreen {
  int height = kDefaultTerminalRows;  // the terminal's rows
  // How many rows the screen filled: rows.size() with Readback::kCells.
  std::size_t filled = 0;
  // Every row the screen filled, top to bottom: first the rows that
  // scrolled away above the terminal, then the terminal's own rows down to
  // the last that holds a character or the cursor past column 1.
  std::vector<CellRow> rows;
  std::size_t scrolled = 0;       // how many of rows scrolled away
  std::size_t cursor_row = 0;     // where the cursor ended, counted as first_row
  std::vector<ScreenLine> lines;  // one per line of the screen's bytes
};

// Feeds the code page 437 bytes of a screen (TerminalInput) to a fresh
// libvterm terminal of kTerminalColumns columns and height rows (taken
// into kFewestTerminalRows to kMostTerminalRows), in UTF-8 mode, and reads
// back what it shows (readback). Control bytes and escape sequences act as they do on that
// terminal: NUL and DEL are dropped, TAB moves to the next tab stop, ESC c
// resets the terminal. Never fails; out of memory, libvterm ends the
// process.
CallerScreen RenderScreen(const Cp437Glyphs& glyphs, std::string_view screen, int height,
                          Readback readback = Readback::kCells);

// The libvterm terminal behind a CallerTerminal, and what it found of the
// lines it showed.
struct Emulator;
struct LineShape;
struct LineShapes;

// A terminal that shows one screen after another, each as RenderScreen
// does: it is reset as by ESC c before each, so that none sees what the one
// before it left, without making a terminal anew for each. With
// Readback::kLines, a screen whose only escape sequences set colours is put
// together from the shapes of its lines, each distinct line shown once on a
// terminal of its own, which gives what showing the screen whole gives.
class CallerTerminal {
 public:
  CallerTerminal(const Cp437Glyphs& glyphs, int height);
  ~CallerTerminal();
  CallerTerminal(const CallerTerminal&) = delete;
  CallerTerminal& operator=(const CallerTerminal&) = delete;

  // What RenderScreen gives for the screen on a terminal of this height.
  CallerScreen Render(std::string_view screen, Readback readback = Readback::kCells);

  const Cp437Glyphs& glyphs() const { return glyphs_; }
  int height() const { return height_; }

 private:
  void Reset(Emulator* emulator);
  // The screen fed to the terminal of height_ rows, and read back.
  CallerScreen Show(std::string_view screen, Readback readback);
  // What the bytes of one line, its line end apart, make, found once.
  const LineShape& ShapeOf(std::string_view bytes);
  // The screen put together from the shapes of its lines into *shown, as
  // Show gives it with Readback::kLines; false, with *shown to be
  // discarded, when a line holds an escape sequence other than a colour.
  bool PutTogether(std::string_view screen, CallerScreen* shown);

  const Cp437Glyphs& glyphs_;
  int height_;
  Emulator* emulator_;  // the terminal of height_ rows
  Emulator* line_;      // one for a line at a time, made when needed
  int line_height_ = 0;
  LineShapes* shapes_;
};

// The cell that a character gets after the bytes of sequence on the
// terminal, reset as for a screen of its own: its foreground and bold (the
// colour a colour sequence sets).
Cell CellAfter(CallerTerminal* terminal, std::string_view sequence);

// How many rows a screen takes, and what scrolls away, in words: "24
// lines: on a 24-line terminal the first line scrolls away"; empty when
// nothing scrolls away.
std::string ScrollPhrase(const CallerScreen& screen);

}  // namespace talvorik::terminal
