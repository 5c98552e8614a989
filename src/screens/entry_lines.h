// The lines of entries on a menu's screen, one at a time: which definition
// lines share each, and the bytes of each, as the scan lays them out. A
// judge of the screens at many levels takes a line it has seen at one
// level as it stands, without composing the whole screen again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "screens/screen_style.h"
#include "shared/frame_set.h"
#include "shared/layout_state.h"
#include "shared/menu_kind.h"

namespace talvorik::screens {

inline constexpr std::size_t kNoRightEntry = std::numeric_limits<std::size_t>::max();

// One line of entries: the definition lines (indices, counted from 0) of
// its left entry and of its right entry, kNoRightEntry when the left entry
// stands alone (the file's last line) or the line was left open (the last
// entry of the screen).
struct EntryLine {
  std::size_t left = 0;
  std::size_t right = kNoRightEntry;
  bool operator==(const EntryLine&) const = default;
};

// The level of every definition line (DefinitionLevel), in the file's order.
std::vector<std::int16_t> DefinitionLevels(const std::vector<std::string>& lines,
                                           const shared::MenuKind& kind);

// The entry lines of the screen at user_level, top to bottom, into *entry_lines:
// the lines whose level (levels, from DefinitionLevels) selects them at
// user_level, two to a line in the file's order, as the scan moves the
// layout on (MoveToNextEntry).
void EntryLinesAt(const std::vector<std::int16_t>& levels, std::int16_t user_level,
                  std::vector<EntryLine>* entry_lines);

// The layout of each entry of an entry line when the scan writes it.
shared::LayoutState LeftLayout(const EntryLine& line, std::size_t line_count);
shared::LayoutState RightLayout(const EntryLine& line, std::size_t line_count);

// The bytes of one entry line as the screen holds them, up to and with its
// line end: its entries (EntryBytes) and, for a line left open, what the
// footer ends it with (OpenLineEnd). The header lines, these lines in
// order and the bottom line are the screen ComposeScreensFromLines makes.
std::string EntryLineBytes(const std::vector<std::string>& lines, const EntryLine& line,
                           const shared::FrameSet& frame, const ScreenColors& colors);

}  // namespace talvorik::screens
