/*
 * Turns the cells read back from a caller's terminal into text for another terminal. ScreenText
 * places the mark lines and hands each row to AppendRow, which cuts it at ShownWidth and writes a
 * ColorSequence where a visible character changes colour. Utf8FromCp437 works apart from cells, on
 * raw bytes.
 */
#include "view/screen_text.h"

#include "cli/shown_bytes.h"

namespace talvorik::view {

namespace {

using terminal::Cell;

constexpr const char* kMark = "-- ";

void AppendRow(const terminal::CellRow& row, std::string* text) {
  Cell color;
  const std::size_t width = ShownWidth(row);
  for (std::size_t c = 0; c < width; ++c) {
    // A blank shows no foreground: it takes the colour in force, so that the colour changes only
    // where a character shows it.
    if (row[c].character != U' ' && !SameColor(row[c], color)) {
      *text += ColorSequence(row[c]);
      color = row[c];
    }
    terminal::AppendUtf8(row[c].character, text);
  }
  // Returns to the default before the line end, because the next call assumes that colour in force
  // when it starts.
  if (!SameColor(color, Cell{})) *text += ColorSequence(Cell{});
  text->push_back('\n');
}

}  // namespace

bool SameColor(const Cell& a, const Cell& b) {
  return a.foreground == b.foreground && a.bold == b.bold;
}

std::size_t ShownWidth(const terminal::CellRow& row) {
  // Only unwritten cells at the end are cut: with columns 1 and 5 written the width is 5, and the
  // gap between prints as blanks.
  std::size_t width = row.size();
  while (width > 0 && !row[width - 1].written) --width;
  return width;
}

std::string ColorSequence(const Cell& cell) {
  if (SameColor(cell, Cell{})) return "\x1b[0m";
  // The leading 0 clears an earlier bold; bold with foreground 3 gives ESC "[0;1;33m".
  return (cell.bold ? "\x1b[0;1;3" : "\x1b[0;3") + std::to_string(cell.foreground) + "m";
}

std::string ScreenText(const terminal::CallerScreen& screen) {
  std::string text;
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

std::string Utf8FromCp437(const terminal::Cp437Glyphs& glyphs, std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  std::size_t start = 0;
  // The runs between control bytes go as their glyphs, each control byte as the diagnostics show
  // it.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    // The extra turn at the end flushes the last run: for A, B, ESC, C, turn 2 writes AB and the
    // shown ESC, turn 4 writes C.
    const bool ended = i == bytes.size();
    if (!ended && static_cast<unsigned char>(bytes[i]) >= 0x20 && bytes[i] != 0x7F) continue;
    shown += terminal::TerminalInput(glyphs, bytes.substr(start, i - start));
    if (!ended) shown += bytes[i] == '\0' ? std::string(" ") : cli::Shown(std::string(1, bytes[i]));
    start = i + 1;
  }
  return shown;
}

}  // namespace talvorik::view
