#include "view/screen_text.h"

namespace talvorik::view {

namespace {

using terminal::Cell;

constexpr const char* kMark = "-- ";
// Room for a row: its characters (a box glyph takes three bytes in UTF-8),
// a colour sequence for a few of them, the line end.
constexpr std::size_t kRowRoom = std::size_t{terminal::kTerminalColumns} * 4;

void AppendRow(const terminal::CellRow& row, std::string* text) {
  Cell color;
  const std::size_t width = ShownWidth(row);
  for (std::size_t c = 0; c < width; ++c) {
    // A blank shows no foreground: it takes the colour in force, so that
    // the colour changes only where a character shows it.
    if (row[c].character != U' ' && !SameColor(row[c], color)) {
      *text += ColorSequence(row[c]);
      color = row[c];
    }
    terminal::AppendUtf8(row[c].character, text);
  }
  if (!SameColor(color, Cell{})) *text += ColorSequence(Cell{});
  text->push_back('\n');
}

}  // namespace

bool SameColor(const Cell& a, const Cell& b) {
  return a.foreground == b.foreground && a.bold == b.bold;
}

std::size_t ShownWidth(const terminal::CellRow& row) {
  std::size_t width = row.size();
  while (width > 0 && !row[width - 1].written) --width;
  return width;
}

std::string ColorSequence(const Cell& cell) {
  if (SameColor(cell, Cell{})) return "\x1b[0m";
  return (cell.bold ? "\x1b[0;1;3" : "\x1b[0;3") + std::to_string(cell.foreground) + "m";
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
