#include "view/screen_text.h"

#include <cstddef>

namespace talvorik::view {

namespace {

using terminal::Cell;
using terminal::CellRow;

bool SameColor(const Cell& a, const Cell& b) {
  return a.foreground == b.foreground && a.bold == b.bold;
}

bool IsDefaultColor(const Cell& cell) { return SameColor(cell, Cell{}); }

// A blank shows no foreground: it takes the colour in force, so that the
// colour changes only where a character shows it.
bool NeedsColor(const Cell& cell, const Cell& color) {
  return cell.character != U' ' && !SameColor(cell, color);
}

// The cells up to the last one written.
std::size_t ShownWidth(const CellRow& row) {
  std::size_t width = row.size();
  while (width > 0 && !row[width - 1].written) --width;
  return width;
}

// The colour sequence of a cell (ColorSequence), appended.
void AppendColor(const Cell& cell, std::string* text) {
  if (IsDefaultColor(cell)) {
    text->append("\x1b[0m");
    return;
  }
  text->append(cell.bold ? "\x1b[0;1;3" : "\x1b[0;3");
  text->push_back(static_cast<char>('0' + cell.foreground));
  text->push_back('m');
}

void AppendRow(const CellRow& row, std::string* text) {
  Cell color;
  const std::size_t width = ShownWidth(row);
  for (std::size_t c = 0; c < width; ++c) {
    if (NeedsColor(row[c], color)) {
      AppendColor(row[c], text);
      color = row[c];
    }
    terminal::AppendUtf8(row[c].character, text);
  }
  if (!IsDefaultColor(color)) AppendColor(Cell{}, text);
  text->push_back('\n');
}

constexpr const char* kMark = "-- ";
// Room for a row: its characters (a box glyph takes three bytes in UTF-8),
// a colour sequence for a few of them, the line end.
constexpr std::size_t kRowRoom = std::size_t{terminal::kTerminalColumns} * 4;

}  // namespace

std::string ColorSequence(const Cell& cell) {
  std::string sequence;
  AppendColor(cell, &sequence);
  return sequence;
}

std::string ScreenText(const terminal::CallerScreen& screen) {
  std::string text;
  text.reserve(screen.rows.size() * kRowRoom);
  if (screen.scrolled > 0)
    text += kMark + terminal::ScrollPhrase(screen) + "; these lines scroll away:\n";
  for (std::size_t r = 0; r < screen.rows.size(); ++r) {
    if (screen.scrolled > 0 && r == screen.scrolled)
      text += std::string(kMark) + "the terminal's " + std::to_string(screen.height) +
              " lines begin here:\n";
    AppendRow(screen.rows[r], &text);
  }
  return text;
}

}  // namespace talvorik::view
