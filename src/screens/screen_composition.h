// The composition of one menu's two screens for one security level: the header lines, one entry for
// every definition line that the level selects, two to a line, and the bottom line. Its bytes
// depend on the definition lines, the menu's block and the level alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/screen_style.h"
#include "shared/frame_set.h"
#include "shared/layout_state.h"
#include "shared/menu_block.h"
#include "shared/menu_kind.h"

namespace talvorik::screens {

// The top, title and rule lines of a screen, each ended by CR LF.
std::string TopLine(const shared::FrameSet& frame, const ScreenColors& colors);
std::string TitleLine(const std::string& title, const shared::FrameSet& frame,
                      const ScreenColors& colors);
std::string RuleLine(const shared::FrameSet& frame, const ScreenColors& colors);

// The column, counted from 1, of the last byte before the CR LF of a line of the plain screen
// (PlainColors), where every byte takes one column.
inline std::size_t LastColumn(const std::string& plain_line_with_crlf) {
  return plain_line_with_crlf.size() - 2;
}

// The bottom line, ended by the reset of the colours and CR LF.
std::string BottomLine(const shared::FrameSet& frame, const ScreenColors& colors);

// What ends a line that a left entry left open at the end of the scan; empty when no line is open.
std::string OpenLineEnd(const shared::LayoutState& layout, const shared::FrameSet& frame,
                        const ScreenColors& colors);

// True when a definition line's level is at most user_level.
bool SelectsLine(const std::string& line, const shared::MenuKind& kind, std::int16_t user_level);

// What one step of the composition adds to each of the two screens.
struct ScreenBytes {
  std::string color;
  std::string plain;
};

// A composition under way: the menu, the level, and the layout of the entry composed last. Its
// steps, in order, are HeaderOf, NextEntry for each selected line, FooterOf.
struct Composition {
  const shared::MenuKind* kind = nullptr;
  const shared::MenuBlock* block = nullptr;
  std::int16_t user_level = 0;
  MenuStyle style;
  shared::LayoutState layout;
};

// The composition of the menu's screens for the level text's number; kind and block must outlive
// it.
Composition StartComposition(const shared::MenuKind& kind, const shared::MenuBlock& block,
                             const std::string& level_text);

// The top, title and rule lines.
std::array<ScreenBytes, 3> HeaderOf(const Composition& composition);

// The entry of a selected line, last telling whether it is the last line of its file; the layout
// moves on to it (the column flips).
ScreenBytes NextEntry(Composition* composition, const std::string& line, bool last);

// The line a left entry left open, if any, and the bottom line.
ScreenBytes FooterOf(const Composition& composition);

// An entry of a composed screen: the index of its line, and its layout.
struct ComposedEntry {
  std::size_t line = 0;
  shared::LayoutState layout;
};

// Both screens of a menu, whole, and their entries in the order they stand.
struct ComposedScreens {
  std::string color;
  std::string plain;
  std::vector<ComposedEntry> entries;
};

// The composition's steps over the definition lines as the generator reads them: the two screens
// exactly as talvorik writes them for the level text. Never fails.
ComposedScreens ComposeScreens(const shared::MenuKind& kind, const shared::MenuBlock& block,
                               const std::vector<std::string>& lines,
                               const std::string& level_text);

}  // namespace talvorik::screens
