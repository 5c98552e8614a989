#include "terminal/caller_screen.h"

#include <vterm.h>

#include <algorithm>

namespace talvorik::terminal {

namespace {

// The colour sequences 90 to 97 set the bright colours, indices 8 to 15 of
// the terminal's palette: the same colours as bold does.
constexpr int kPaletteColors = 8;
constexpr int kBrightColors = 16;
constexpr char32_t kLastCharacter = 0x10FFFF;

Cell CellOf(const VTermScreenCell& from) {
  Cell cell;
  const char32_t character = from.chars[0];
  cell.written = character != 0 && character <= kLastCharacter;
  if (cell.written) cell.character = character;
  cell.bold = from.attrs.bold;
  if (VTERM_COLOR_IS_INDEXED(&from.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&from.fg)) {
    const int index = from.fg.indexed.idx;
    if (index < kPaletteColors) {
      cell.foreground = index;
    } else if (index < kBrightColors) {
      cell.foreground = index - kPaletteColors;
      cell.bold = true;
    }
  }
  return cell;
}

// The terminal, its screen, and the rows that scrolled away from it.
struct Emulator {
  VTerm* vterm = nullptr;
  VTermScreen* screen = nullptr;
  VTermState* state = nullptr;
  std::vector<CellRow> scrolled;
};

int KeepScrolledRow(int columns, const VTermScreenCell* cells, void* user) {
  CellRow row(kTerminalColumns);
  for (int c = 0; c < columns && c < kTerminalColumns; ++c) row[c] = CellOf(cells[c]);
  static_cast<Emulator*>(user)->scrolled.push_back(std::move(row));
  return 1;
}

// What the terminal answers to a query (a cursor position report) goes
// nowhere: nobody is connected.
void DropAnswer(const char*, std::size_t, void*) {}

const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, KeepScrolledRow, nullptr};

void Open(int height, Emulator* emulator) {
  emulator->vterm = vterm_new(height, kTerminalColumns);
  vterm_set_utf8(emulator->vterm, 1);
  vterm_output_set_callback(emulator->vterm, DropAnswer, nullptr);
  emulator->state = vterm_obtain_state(emulator->vterm);
  vterm_state_set_bold_highbright(emulator->state, 0);
  emulator->screen = vterm_obtain_screen(emulator->vterm);
  vterm_screen_set_callbacks(emulator->screen, &kCallbacks, emulator);
  vterm_screen_reset(emulator->screen, 1);
}

void Feed(Emulator* emulator, std::string_view input) {
  vterm_input_write(emulator->vterm, input.data(), input.size());
}

VTermPos Cursor(const Emulator& emulator) {
  VTermPos cursor;
  vterm_state_get_cursorpos(emulator.state, &cursor);
  return cursor;
}

Cell CellAt(const Emulator& emulator, int row, int column) {
  VTermScreenCell cell;
  if (!vterm_screen_get_cell(emulator.screen, VTermPos{row, column}, &cell)) return Cell{};
  return CellOf(cell);
}

// The row of the cursor, counted from the first row that scrolled away.
std::size_t CursorRow(const Emulator& emulator) {
  return emulator.scrolled.size() + static_cast<std::size_t>(Cursor(emulator).row);
}

// A row counted from the first that scrolled away, as it stands now.
CellRow RowCells(const Emulator& emulator, std::size_t row) {
  if (row < emulator.scrolled.size()) return emulator.scrolled[row];
  CellRow cells(kTerminalColumns);
  for (int c = 0; c < kTerminalColumns; ++c)
    cells[c] = CellAt(emulator, static_cast<int>(row - emulator.scrolled.size()), c);
  return cells;
}

bool ReachesLastColumn(const Emulator& emulator, std::size_t row) {
  return RowCells(emulator, row).back().written;
}

// Feeds one line of the screen, its line end apart, and tells where it went.
ScreenLine FeedLine(const Cp437Glyphs& glyphs, std::string_view line, Emulator* emulator) {
  constexpr std::string_view kLineEnd = "\r\n";
  const bool ended = line.ends_with(kLineEnd);
  if (ended) line.remove_suffix(kLineEnd.size());
  ScreenLine where;
  where.first_row = CursorRow(*emulator);
  Feed(emulator, TerminalInput(glyphs, line));
  where.last_row = std::max(where.first_row, CursorRow(*emulator));
  for (std::size_t row = where.first_row; row <= where.last_row; ++row)
    where.reaches_last_column = where.reaches_last_column || ReachesLastColumn(*emulator, row);
  where.first_cells = RowCells(*emulator, where.first_row);
  if (ended) Feed(emulator, kLineEnd);
  return where;
}

// The terminal's rows down to the last that holds a character or the cursor
// past its first column.
std::vector<CellRow> TerminalRows(const Emulator& emulator, int height) {
  std::vector<CellRow> rows(height, CellRow(kTerminalColumns));
  std::size_t used = 0;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < kTerminalColumns; ++c) {
      rows[r][c] = CellAt(emulator, r, c);
      if (rows[r][c].written) used = static_cast<std::size_t>(r) + 1;
    }
  const VTermPos cursor = Cursor(emulator);
  if (cursor.col > 0) used = std::max(used, static_cast<std::size_t>(cursor.row) + 1);
  rows.resize(used);
  return rows;
}

const char* const kCountWords[] = {"", "first line", "first two lines", "first three lines"};

}  // namespace

CallerScreen RenderScreen(const Cp437Glyphs& glyphs, std::string_view screen, int height) {
  height = std::clamp(height, 1, kMostTerminalRows);
  Emulator emulator;
  Open(height, &emulator);
  CallerScreen shown;
  shown.height = height;
  while (!screen.empty()) {
    const std::size_t end = screen.find("\r\n");
    const std::size_t length = end == std::string_view::npos ? screen.size() : end + 2;
    shown.lines.push_back(FeedLine(glyphs, screen.substr(0, length), &emulator));
    screen.remove_prefix(length);
  }
  std::vector<CellRow> rows = TerminalRows(emulator, height);
  vterm_free(emulator.vterm);
  shown.scrolled = emulator.scrolled.size();
  shown.rows = std::move(emulator.scrolled);
  for (CellRow& row : rows) shown.rows.push_back(std::move(row));
  return shown;
}

Cell CellAfter(const Cp437Glyphs& glyphs, std::string_view sequence) {
  const CallerScreen shown = RenderScreen(glyphs, std::string(sequence) + "X", 1);
  if (shown.rows.empty()) return Cell{};
  for (const Cell& cell : shown.rows.back())
    if (cell.written && cell.character == U'X') return cell;
  return Cell{};
}

std::string ScrollPhrase(const CallerScreen& screen) {
  if (screen.scrolled == 0) return std::string();
  const std::size_t n = screen.scrolled;
  const std::string what = n < std::size(kCountWords)
                               ? std::string(kCountWords[n])
                               : "first " + std::to_string(n) + " lines";
  return std::to_string(screen.rows.size()) + " lines: on a " +
         std::to_string(screen.height) + "-line terminal the " + what +
         (n == 1 ? " scrolls away" : " scroll away");
}

}  // namespace talvorik::terminal
