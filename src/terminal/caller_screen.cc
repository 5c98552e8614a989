#include "terminal/caller_screen.h"

#include <vterm.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

#include "cli/shown_bytes.h"

namespace talvorik::terminal {

// libvterm keeps a control sequence's arguments in a table of 16 and, given more, writes past its
// end. A terminal ignores the arguments it has no room for, and so does this one: a sequence's
// bytes from its 16th separator (";" or ":") on never reach libvterm. The guard reads the sequences
// as libvterm does, across the pieces fed to it.
struct ArgumentGuard {
  enum class State { kText, kEscape, kArguments } state = State::kText;
  int separators = 0;
};

// The terminal, its screen, and the rows that scrolled away from it.
struct Emulator {
  ~Emulator() {
    if (vterm != nullptr) vterm_free(vterm);
  }
  VTerm* vterm = nullptr;
  VTermScreen* screen = nullptr;
  std::vector<CellRow> scrolled;
  ArgumentGuard arguments;
};

// What one line's bytes (its line end apart) whose only escape sequences set colours make on a
// terminal, whatever stood before them.
struct LineShape {
  bool colors_only = false;      // else nothing more is known
  ScreenLine line;               // counted from row 0
  std::size_t written_rows = 0;  // down to the last holding a character
  int end_column = 0;            // where the cursor stands after them
};

// Looked up by the bytes as they stand in the screen, without a copy.
struct BytesHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view bytes) const {
    return std::hash<std::string_view>{}(bytes);
  }
};

struct Terminals {
  Emulator screen;                 // of the CallerTerminal's height
  std::unique_ptr<Emulator> line;  // for one line at a time, made when needed
  int line_height = 0;
  std::unordered_map<std::string, LineShape, BytesHash, std::equal_to<>> shapes;  // by bytes
};

namespace {

// The colour sequences 90 to 97 set the bright colours, indices 8 to 15 of the terminal's palette:
// the same colours as bold does.
constexpr int kPaletteColors = 8;
constexpr int kBrightColors = 16;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kCancel = "\x18";
// DECSC: saves the cursor position and the colours.
constexpr std::string_view kSaveCursor = "\x1b\x37";
constexpr char kShiftOut = '\x0e';  // SO and SI switch the character set
constexpr char kShiftIn = '\x0f';
constexpr std::size_t kTabStop = 8;

// A control sequence's 16th argument is its last.
constexpr int kMostArgumentSeparators = 15;

constexpr unsigned char kFirstIntermediate = 0x20;
constexpr unsigned char kLastIntermediate = 0x2f;
constexpr unsigned char kFirstArgumentByte = 0x30;
constexpr unsigned char kLastArgumentByte = 0x3f;
constexpr unsigned char kFirstHighByte = 0x80;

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

// Whether byte is an argument byte past the last that libvterm takes; moves the guard on by it
// either way.
bool DropsArgumentByte(unsigned char byte, ArgumentGuard* guard) {
  using State = ArgumentGuard::State;
  constexpr unsigned char kEscape = 0x1b;
  constexpr unsigned char kCancelByte = 0x18;
  constexpr unsigned char kSubstitute = 0x1a;
  constexpr unsigned char kDelete = 0x7f;
  if (byte == kEscape || byte == kCancelByte || byte == kSubstitute) {
    guard->state = byte == kEscape ? State::kEscape : State::kText;
    return false;
  }
  // Other control bytes, NUL and DEL are obeyed or passed over within a sequence, which goes on
  // after them, as are intermediate bytes.
  if (byte < 0x20 || byte == kDelete || guard->state == State::kText ||
      (byte >= kFirstIntermediate && byte <= kLastIntermediate))
    return false;
  if (guard->state == State::kEscape) {
    if (byte == '[')
      *guard = ArgumentGuard{State::kArguments, 0};
    else if (byte < kFirstHighByte)
      guard->state = State::kText;  // a final byte
    return false;
  }
  if (byte < kFirstArgumentByte || byte > kLastArgumentByte) {  // a final or high byte
    guard->state = State::kText;
    return false;
  }
  if ((byte == ';' || byte == ':') && guard->separators <= kMostArgumentSeparators)
    ++guard->separators;
  return guard->separators > kMostArgumentSeparators;
}

int KeepScrolledRow(int columns, const VTermScreenCell* cells, void* user) {
  CellRow row(kTerminalColumns);
  for (int c = 0; c < columns && c < kTerminalColumns; ++c) row[c] = CellOf(cells[c]);
  static_cast<Emulator*>(user)->scrolled.push_back(std::move(row));
  return 1;
}

// The terminal's answers to queries go nowhere: nobody is connected.
void DropAnswer(const char*, std::size_t, void*) {}

const VTermScreenCallbacks kCallbacks = {nullptr, nullptr, nullptr,         nullptr,
                                         nullptr, nullptr, KeepScrolledRow, nullptr};

void Feed(Emulator* emulator, std::string_view input) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (!DropsArgumentByte(static_cast<unsigned char>(input[i]), &emulator->arguments)) continue;
    vterm_input_write(emulator->vterm, input.data() + start, i - start);
    start = i + 1;
  }
  vterm_input_write(emulator->vterm, input.data() + start, input.size() - start);
}

// Makes the terminal as new, as each screen finds it.
void Reset(Emulator* emulator) {
  // CAN ends a sequence the screen before left unfinished, which the reset does not; the reset
  // keeps what DECSC (ESC 7) saved, so the home position and the reset's colours are saved again
  // for an ESC 8.
  Feed(emulator, kCancel);
  vterm_screen_reset(emulator->screen, 1);
  Feed(emulator, kSaveCursor);
  emulator->scrolled.clear();
}

// The terminal takes UTF-8: fed raw, the code page 437 glyphs 0x80 to 0x9F would be C1 controls
// (0x9B is CSI) and the rest Latin-1 letters, so each byte goes in as its glyph's character
// (TerminalInput).
void Open(int height, Emulator* emulator) {
  emulator->vterm = vterm_new(height, kTerminalColumns);
  vterm_set_utf8(emulator->vterm, 1);
  vterm_output_set_callback(emulator->vterm, DropAnswer, nullptr);
  vterm_state_set_bold_highbright(vterm_obtain_state(emulator->vterm), 0);
  emulator->screen = vterm_obtain_screen(emulator->vterm);
  vterm_screen_set_callbacks(emulator->screen, &kCallbacks, emulator);
}

VTermPos Cursor(const Emulator& emulator) {
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(emulator.vterm), &cursor);
  return cursor;
}

// The row of the cursor, counted from the first row that scrolled away.
std::size_t CursorRow(const Emulator& emulator) {
  return emulator.scrolled.size() + static_cast<std::size_t>(Cursor(emulator).row);
}

// Whether nothing is written from the column on in a row of the terminal.
bool EmptyFrom(const Emulator& emulator, int row, int column) {
  return vterm_screen_is_eol(emulator.screen, VTermPos{row, column}) != 0;
}

// Whether a row, counted from the first that scrolled away, holds a character in column 80.
bool ReachesLastColumn(const Emulator& emulator, std::size_t row) {
  if (row < emulator.scrolled.size()) return emulator.scrolled[row].back().written;
  return !EmptyFrom(emulator, static_cast<int>(row - emulator.scrolled.size()),
                    kTerminalColumns - 1);
}

// A row, counted so, as its characters alone, cheaper to read than its cells: blanks between
// characters written, colours at their defaults.
CellRow RowCharacters(const Emulator& emulator, std::size_t row) {
  if (row < emulator.scrolled.size()) return emulator.scrolled[row];
  uint32_t characters[kTerminalColumns];
  const int on_terminal = static_cast<int>(row - emulator.scrolled.size());
  const VTermRect rect{on_terminal, on_terminal + 1, 0, kTerminalColumns};
  const std::size_t count =
      vterm_screen_get_chars(emulator.screen, characters, kTerminalColumns, rect);
  CellRow cells(kTerminalColumns);
  for (std::size_t c = 0; c < count && c < cells.size(); ++c) {
    cells[c].character = characters[c];
    cells[c].written = true;
  }
  return cells;
}

// The next line of a screen's bytes, taken off it without its line end; *ended tells whether a CR
// LF ended it.
std::string_view NextLine(std::string_view* screen, bool* ended) {
  const std::size_t end = screen->find(kLineEnd);
  *ended = end != std::string_view::npos;
  const std::string_view line = screen->substr(0, *ended ? end : screen->size());
  screen->remove_prefix(*ended ? end + kLineEnd.size() : screen->size());
  return line;
}

// Feeds one line of the screen, then its line end, and tells where it went.
ScreenLine FeedLine(const Cp437Glyphs& glyphs, std::string_view line, bool ended, Readback readback,
                    Emulator* emulator) {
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

const char* const kCountWords[] = {"", "first line", "first two lines", "first three lines"};

// The most rows bytes can fill, one and one for every 80 columns the cursor can move on (a TAB up
// to 8), when their only escape sequences set colours (ESC "[" digits and ";" then "m", each
// whole), and they hold no SO, SI, VT, FF, nor LF but in a CR LF: then every byte moves the cursor
// along its row or, after a CR, down, wherever the bytes stand and whatever stood before them. (On
// the last row a line feed just after a glyph in column 80 makes the next glyph wrap once more.) 0
// for other bytes.
int ColorOnlyRows(std::string_view bytes) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == kShiftOut || c == kShiftIn || c == '\v' || c == '\f') return 0;
    if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) return 0;
    if (c != '\x1b') {
      columns += c == '\t' ? kTabStop : 1;
      continue;
    }
    const std::size_t end = bytes.find_first_not_of("0123456789;", i + 2);
    if (i + 1 == bytes.size() || bytes[i + 1] != '[' || end == std::string_view::npos ||
        bytes[end] != 'm')
      return 0;
    i = end;
  }
  return static_cast<int>(columns / kTerminalColumns + 1);
}

// The screen fed whole to the terminal of height rows, and read back.
CallerScreen Show(const Cp437Glyphs& glyphs, int height, std::string_view screen, Readback readback,
                  Emulator* emulator) {
  Reset(emulator);
  CallerScreen shown;
  shown.height = height;
  while (!screen.empty()) {
    bool ended = false;
    const std::string_view line = NextLine(&screen, &ended);
    shown.lines.push_back(FeedLine(glyphs, line, ended, readback, emulator));
  }
  // The screen fills the terminal's rows down to the last that holds a character or the cursor past
  // its first column.
  int used = height;
  while (used > 0 && EmptyFrom(*emulator, used - 1, 0)) --used;
  const VTermPos cursor = Cursor(*emulator);
  if (cursor.col > 0) used = std::max(used, cursor.row + 1);
  shown.scrolled = emulator->scrolled.size();
  shown.filled = shown.scrolled + static_cast<std::size_t>(used);
  shown.cursor_row = CursorRow(*emulator);
  if (readback == Readback::kCells) {
    shown.rows = std::move(emulator->scrolled);
    for (int r = 0; r < used; ++r) {
      CellRow& row = shown.rows.emplace_back(kTerminalColumns);
      for (int c = 0; c < kTerminalColumns; ++c) {
        VTermScreenCell cell;
        if (vterm_screen_get_cell(emulator->screen, VTermPos{r, c}, &cell)) row[c] = CellOf(cell);
      }
    }
  }
  emulator->scrolled.clear();
  return shown;
}

// What the bytes of one line, its line end apart, make, found once: the line alone on a terminal
// tall enough that nothing scrolls away.
const LineShape& ShapeOf(const Cp437Glyphs& glyphs, std::string_view bytes, Terminals* terminals) {
  if (auto known = terminals->shapes.find(bytes); known != terminals->shapes.end())
    return known->second;
  LineShape& shape = terminals->shapes.try_emplace(std::string(bytes)).first->second;
  const int rows = ColorOnlyRows(bytes);
  if (rows == 0) return shape;
  if (rows > terminals->line_height) {
    terminals->line = std::make_unique<Emulator>();
    terminals->line_height = rows;
    Open(rows, terminals->line.get());
  }
  Emulator& emulator = *terminals->line;
  Reset(&emulator);
  shape.colors_only = true;
  shape.line = FeedLine(glyphs, bytes, false, Readback::kLines, &emulator);
  for (std::size_t row = 0; row <= shape.line.last_row; ++row)
    if (!EmptyFrom(emulator, static_cast<int>(row), 0)) shape.written_rows = row + 1;
  shape.end_column = Cursor(emulator).col;
  return shape;
}

// The screen put together from the shapes of its lines into *shown, as Show gives it with
// Readback::kLines; false, with *shown to be discarded, when a line holds an escape sequence other
// than a colour.
bool PutTogether(const Cp437Glyphs& glyphs, int height, std::string_view screen,
                 Terminals* terminals, CallerScreen* shown) {
  std::size_t row = 0;   // the cursor's, counted from the first row
  std::size_t used = 0;  // the rows that hold a character
  int column = 0;
  while (!screen.empty()) {
    bool ended = false;
    const LineShape& shape = ShapeOf(glyphs, NextLine(&screen, &ended), terminals);
    if (!shape.colors_only) return false;
    const std::size_t last_row = row + shape.line.last_row;
    shown->lines.push_back(
        ScreenLine{row, last_row, shape.line.reaches_last_column, shape.line.first_cells});
    if (shape.written_rows > 0) used = std::max(used, row + shape.written_rows);
    row = ended ? last_row + 1 : last_row;
    column = ended ? 0 : shape.end_column;
  }
  if (column > 0) used = std::max(used, row + 1);
  const auto terminal_rows = static_cast<std::size_t>(height);
  shown->height = height;
  shown->cursor_row = row;
  shown->scrolled = row >= terminal_rows ? row + 1 - terminal_rows : 0;
  shown->filled = std::max(used, shown->scrolled);
  return true;
}

}  // namespace

std::string ReadRowsOption(std::string_view text, int* rows) {
  // from_chars takes digits after an optional "-", and refuses a number that int cannot hold.
  int value = 0;
  const char* const end = text.data() + text.size();
  if (const auto read = std::from_chars(text.data(), end, value);
      read.ec != std::errc() || read.ptr != end || value < kFewestTerminalRows ||
      value > kMostTerminalRows)
    return "--rows takes a number of lines from " + std::to_string(kFewestTerminalRows) + " to " +
           std::to_string(kMostTerminalRows) + ", not '" + cli::Shown(std::string(text)) + "'";
  *rows = value;
  return std::string();
}

CallerTerminal::CallerTerminal(const Cp437Glyphs& glyphs, int height)
    : glyphs_(glyphs),
      height_(std::clamp(height, kFewestTerminalRows, kMostTerminalRows)),
      terminals_(std::make_unique<Terminals>()) {
  Open(height_, &terminals_->screen);
}

CallerTerminal::~CallerTerminal() = default;

CallerScreen CallerTerminal::Render(std::string_view screen, Readback readback) {
  CallerScreen shown;
  if (readback == Readback::kLines &&
      PutTogether(glyphs_, height_, screen, terminals_.get(), &shown))
    return shown;
  return Show(glyphs_, height_, screen, readback, &terminals_->screen);
}

Cell CellAfter(CallerTerminal* terminal, std::string_view sequence) {
  const CallerScreen shown = terminal->Render(std::string(sequence) + "X");
  if (shown.rows.empty()) return Cell{};
  for (const Cell& cell : shown.rows.back())
    if (cell.written && cell.character == U'X') return cell;
  return Cell{};
}

std::string ScrollPhrase(const CallerScreen& screen) {
  const std::size_t n = screen.scrolled;
  if (n == 0) return std::string();
  const std::string what = n < std::size(kCountWords) ? std::string(kCountWords[n])
                                                      : "first " + std::to_string(n) + " lines";
  return std::to_string(screen.filled) + " lines: on a " + std::to_string(screen.height) +
         "-line terminal the " + what + (n == 1 ? " scrolls away" : " scroll away");
}

}  // namespace talvorik::terminal
