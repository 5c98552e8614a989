/*
 * Pairs the definition lines that a level selects into screen lines, then rebuilds the bytes of
 * one such line without a scan. EntryLinesAt steps a layout state through the selected lines;
 * LeftLayout and RightLayout replay one or two of those steps from a fresh state, so
 * EntryLineBytes needs only the indices and the line count, and keeps no state between calls.
 */
#include "screens/entry_lines.h"

#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/screen_writer.h"

namespace talvorik::screens {

std::vector<std::int16_t> DefinitionLevels(const std::vector<std::string>& lines,
                                           const shared::MenuKind& kind) {
  std::vector<std::int16_t> levels;
  levels.reserve(lines.size());
  for (const std::string& line : lines) levels.push_back(DefinitionLevel(line, kind));
  return levels;
}

void EntryLinesAt(const std::vector<std::int16_t>& levels, std::int16_t user_level,
                  std::vector<EntryLine>* entry_lines) {
  entry_lines->clear();
  shared::LayoutState layout;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (!SelectsLevel(levels[i], user_level)) continue;
    MoveToNextEntry(i + 1 == levels.size(), &layout);
    // The first selected entry must open a line, since back() on the empty vector is undefined.
    if (shared::OpensLine(layout))
      entry_lines->push_back(EntryLine{i, kNoRightEntry});
    else
      entry_lines->back().right = i;
  }
}

namespace {

// The layout after the scan moved on to entry i of a file of line_count
// lines, from the layout before it.
shared::LayoutState MovedOnTo(std::size_t i, std::size_t line_count, shared::LayoutState layout) {
  MoveToNextEntry(i + 1 == line_count, &layout);
  return layout;
}

}  // namespace

shared::LayoutState LeftLayout(const EntryLine& line, std::size_t line_count) {
  // A line opens after a right entry, or at the start of the scan.
  return MovedOnTo(line.left, line_count, shared::LayoutState{});
}

shared::LayoutState RightLayout(const EntryLine& line, std::size_t line_count) {
  // The right entry's state follows from the left entry's, so that step is replayed first.
  return MovedOnTo(line.right, line_count, LeftLayout(line, line_count));
}

std::string EntryLineBytes(const std::vector<std::string>& lines, const EntryLine& line,
                           const shared::FrameSet& frame, const ScreenColors& colors) {
  const shared::LayoutState left = LeftLayout(line, lines.size());
  const std::string& left_line = lines[line.left];
  std::string bytes =
      EntryBytes(CommandKey(left_line), CommandDescription(left_line), frame, colors, left);
  if (line.right == kNoRightEntry) return bytes + OpenLineEnd(left, frame, colors);
  const std::string& right_line = lines[line.right];
  return bytes + EntryBytes(CommandKey(right_line), CommandDescription(right_line), frame,
                            colors, RightLayout(line, lines.size()));
}

}  // namespace talvorik::screens
