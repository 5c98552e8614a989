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
constexpr std::string_view kCancel = "\x18";
// The tallest terminal that Render makes to find where the lines go.
constexpr int kMostTallRows = 4 * kMostTerminalRows;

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

}  // namespace

// The terminal, its screen, and the rows that scrolled away from it.
struct Emulator {
  VTerm* vterm = nullptr;
  VTermScreen* screen = nullptr;
  VTermState* state = nullptr;
  std::vector<CellRow> scrolled;
};

namespace {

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

// The terminal takes UTF-8. A caller's terminal is a code page 437 one,
// whose bytes 0x80 to 0xFF are all glyphs: fed raw to libvterm in its 8-bit
// mode, 0x80 to 0x9F would be C1 controls (0x9B is CSI) and the rest Latin-1
// letters, not the box and block glyphs. So each byte goes in as its code
// page 437 character in UTF-8 (TerminalInput), the control bytes below 0x20
// as themselves, and every cell then holds the Unicode character of the
// glyph the caller sees, which the view writes out as it stands.
void Open(int height, Emulator* emulator) {
  emulator->vterm = vterm_new(height, kTerminalColumns);
  vterm_set_utf8(emulator->vterm, 1);
  vterm_output_set_callback(emulator->vterm, DropAnswer, nullptr);
  emulator->state = vterm_obtain_state(emulator->vterm);
  vterm_state_set_bold_highbright(emulator->state, 0);
  emulator->screen = vterm_obtain_screen(emulator->vterm);
  vterm_screen_set_callbacks(emulator->screen, &kCallbacks, emulator);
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

// Whether nothing is written from the column on in a row of the terminal.
bool EmptyFrom(const Emulator& emulator, int row, int column) {
  return vterm_screen_is_eol(emulator.screen, VTermPos{row, column}) != 0;
}

bool ReachesLastColumn(const Emulator& emulator, std::size_t row) {
  if (row < emulator.scrolled.size()) return emulator.scrolled[row].back().written;
  return !EmptyFrom(emulator, static_cast<int>(row - emulator.scrolled.size()),
                    kTerminalColumns - 1);
}

// A row of the terminal as its characters alone, cheaper to read than its
// cells: the blanks between characters count as written, the foreground
// and bold stay at their defaults.
CellRow RowCharacters(const Emulator& emulator, std::size_t row) {
  if (row < emulator.scrolled.size()) return emulator.scrolled[row];
  uint32_t characters[kTerminalColumns];
  const VTermRect rect{static_cast<int>(row - emulator.scrolled.size()),
                       static_cast<int>(row - emulator.scrolled.size()) + 1, 0, kTerminalColumns};
  const std::size_t count = vterm_screen_get_chars(emulator.screen, characters, kTerminalColumns, rect);
  CellRow cells(kTerminalColumns);
  for (std::size_t c = 0; c < count && c < cells.size(); ++c) {
    cells[c].character = characters[c];
    cells[c].written = true;
  }
  return cells;
}

// Feeds one line of the screen, its line end apart, and tells where it went.
ScreenLine FeedLine(const Cp437Glyphs& glyphs, std::string_view line, Readback readback,
                    Emulator* emulator) {
  constexpr std::string_view kLineEnd = "\r\n";
  const bool ended = line.ends_with(kLineEnd);
  if (ended) line.remove_suffix(kLineEnd.size());
  ScreenLine where;
  where.first_row = CursorRow(*emulator);
  Feed(emulator, TerminalInput(glyphs, line));
  where.last_row = std::max(where.first_row, CursorRow(*emulator));
  for (std::size_t row = where.first_row; row <= where.last_row; ++row)
    where.reaches_last_column = where.reaches_last_column || ReachesLastColumn(*emulator, row);
  if (readback == Readback::kLines) where.first_cells = RowCharacters(*emulator, where.first_row);
  if (ended) Feed(emulator, kLineEnd);
  return where;
}

// How many of the terminal's rows the screen fills: down to the last that
// holds a character or the cursor past its first column. Rows from below
// are looked at from the row lowest down (below height) that may hold one.
std::size_t UsedRows(const Emulator& emulator, int height, int lowest) {
  int used = std::min(height, lowest);
  while (used > 0 && EmptyFrom(emulator, used - 1, 0)) --used;
  const VTermPos cursor = Cursor(emulator);
  if (cursor.col > 0) used = std::max(used, cursor.row + 1);
  return static_cast<std::size_t>(used);
}

std::vector<CellRow> TerminalRows(const Emulator& emulator, std::size_t used) {
  std::vector<CellRow> rows;
  for (std::size_t r = 0; r < used; ++r) rows.push_back(RowCells(emulator, emulator.scrolled.size() + r));
  return rows;
}

const char* const kCountWords[] = {"", "first line", "first two lines", "first three lines"};

// Whether the only escape sequences of the screen set colours (ESC "["
// digits and ";" then "m"). Every other byte moves the cursor only down or
// along its row (CR, LF, TAB, BS, a wrap), so each row holds what it holds
// whatever the terminal's height: a taller terminal shows the same rows,
// only without scrolling them away.
bool OnlyColorSequences(std::string_view screen) {
  for (std::size_t at = screen.find('\x1b'); at != std::string_view::npos;
       at = screen.find('\x1b', at + 1)) {
    if (at + 1 >= screen.size() || screen[at + 1] != '[') return false;
    const std::size_t final = screen.find_first_not_of("0123456789;", at + 2);
    if (final == std::string_view::npos || screen[final] != 'm') return false;
  }
  return true;
}

// As many rows as a screen can fill when its only escape sequences set
// colours: for each piece between the bytes that move down (LF, VT, FF),
// a row for every 80 of its bytes outside the sequences, at least one.
int RowsForScreen(std::string_view screen) {
  int rows = 0;
  std::size_t columns = 0;
  bool in_sequence = false;
  for (char c : screen) {
    if (in_sequence) {
      in_sequence = c != 'm';
    } else if (c == '\x1b') {
      in_sequence = true;
    } else if (c == '\n' || c == '\v' || c == '\f') {
      rows += static_cast<int>(columns / kTerminalColumns) + 1;
      columns = 0;
    } else {
      ++columns;
    }
  }
  return rows + static_cast<int>(columns / kTerminalColumns) + 1;
}

void Close(Emulator* emulator) {
  if (emulator->vterm != nullptr) vterm_free(emulator->vterm);
  emulator->vterm = nullptr;
}

}  // namespace

CallerTerminal::CallerTerminal(const Cp437Glyphs& glyphs, int height)
    : glyphs_(glyphs), height_(std::clamp(height, 1, kMostTerminalRows)),
      emulator_(new Emulator), tall_(new Emulator) {
  Open(height_, emulator_);
}

CallerTerminal::~CallerTerminal() {
  Close(emulator_);
  Close(tall_);
  delete emulator_;
  delete tall_;
}

CallerScreen CallerTerminal::Show(std::string_view screen, Readback readback,
                                  Emulator* emulator_in, int height) {
  Emulator& emulator = *emulator_in;
  // CAN ends whatever sequence the screen before left unfinished, which the
  // reset does not; the reset then makes the terminal as it was new.
  Feed(&emulator, kCancel);
  vterm_screen_reset(emulator.screen, 1);
  emulator.scrolled.clear();
  CallerScreen shown;
  shown.height = height;
  while (!screen.empty()) {
    const std::size_t end = screen.find("\r\n");
    const std::size_t length = end == std::string_view::npos ? screen.size() : end + 2;
    shown.lines.push_back(FeedLine(glyphs_, screen.substr(0, length), readback, &emulator));
    screen.remove_prefix(length);
  }
  // The tall terminal's cursor never went up: no row below it is written.
  const int lowest = height == height_ ? height : Cursor(emulator).row + 1;
  const std::size_t used = UsedRows(emulator, height, lowest);
  shown.scrolled = emulator.scrolled.size();
  shown.filled = shown.scrolled + used;
  if (readback == Readback::kCells) {
    std::vector<CellRow> rows = TerminalRows(emulator, used);
    shown.rows = std::move(emulator.scrolled);
    for (CellRow& row : rows) shown.rows.push_back(std::move(row));
  }
  shown.cursor_row = CursorRow(emulator);
  emulator.scrolled.clear();
  return shown;
}

CallerScreen CallerTerminal::Render(std::string_view screen, Readback readback) {
  if (readback == Readback::kCells || !OnlyColorSequences(screen))
    return Show(screen, readback, emulator_, height_);
  // Where the lines go alone is found on a terminal tall enough that
  // nothing scrolls away, without the terminal building each row that
  // scrolls away; what would have scrolled away is counted instead.
  const int rows = std::max(height_, RowsForScreen(screen));
  if (rows > kMostTallRows) return Show(screen, readback, emulator_, height_);
  if (rows > tall_height_) {
    Close(tall_);
    tall_height_ = rows;
    Open(tall_height_, tall_);
  }
  CallerScreen shown = Show(screen, readback, tall_, tall_height_);
  if (shown.scrolled > 0) return Show(screen, readback, emulator_, height_);
  const std::size_t terminal_rows = static_cast<std::size_t>(height_);
  shown.height = height_;
  shown.scrolled = shown.cursor_row + 1 > terminal_rows ? shown.cursor_row + 1 - terminal_rows : 0;
  shown.filled = std::max(shown.filled, shown.scrolled);
  return shown;
}

CallerScreen RenderScreen(const Cp437Glyphs& glyphs, std::string_view screen, int height,
                          Readback readback) {
  CallerTerminal terminal(glyphs, height);
  return terminal.Render(screen, readback);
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
  return std::to_string(screen.filled) + " lines: on a " +
         std::to_string(screen.height) + "-line terminal the " + what +
         (n == 1 ? " scrolls away" : " scroll away");
}

}  // namespace talvorik::terminal
