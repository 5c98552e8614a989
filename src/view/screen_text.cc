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

std::string RowText(const CellRow& row) {
  std::string text;
  Cell color;
  const std::size_t width = ShownWidth(row);
  for (std::size_t c = 0; c < width; ++c) {
    if (NeedsColor(row[c], color)) {
      text += ColorSequence(row[c]);
      color = row[c];
    }
    terminal::AppendUtf8(row[c].character, &text);
  }
  if (!IsDefaultColor(color)) text += ColorSequence(Cell{});
  return text + "\n";
}

constexpr const char* kMark = "-- ";

}  // namespace

std::string ColorSequence(const Cell& cell) {
  if (IsDefaultColor(cell)) return "\x1b[0m";
  return std::string("\x1b[0;") + (cell.bold ? "1;" : "") + "3" +
         std::to_string(cell.foreground) + "m";
}

std::string ScreenText(const terminal::CallerScreen& screen) {
  std::string text;
  if (screen.scrolled > 0)
    text += kMark + terminal::ScrollPhrase(screen) + "; these lines scroll away:\n";
  for (std::size_t r = 0; r < screen.rows.size(); ++r) {
    if (screen.scrolled > 0 && r == screen.scrolled)
      text += std::string(kMark) + "the terminal's " + std::to_string(screen.height) +
              " lines begin here:\n";
    text += RowText(screen.rows[r]);
  }
  return text;
}

}  // namespace talvorik::view
