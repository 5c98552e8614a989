// The two screens of one menu for one security level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/screen_style.h"
#include "screens/screen_target.h"
#include "shared/frame_set.h"
#include "shared/layout_state.h"
#include "shared/menu_block.h"
#include "shared/menu_kind.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::screens {

// The top, title and rule lines of a screen, each ended by CR LF.
std::string TopLine(const shared::FrameSet& frame, const ScreenColors& colors);
std::string TitleLine(const std::string& title, const shared::FrameSet& frame,
                      const ScreenColors& colors);
std::string RuleLine(const shared::FrameSet& frame, const ScreenColors& colors);

// The column, counted from 1, of the last byte before the CR LF of a line
// of the plain screen (PlainColors), where every byte takes one column.
inline std::size_t LastColumn(const std::string& plain_line_with_crlf) {
  return plain_line_with_crlf.size() - 2;
}

// The bottom line, ended by the reset of the colours and CR LF.
std::string BottomLine(const shared::FrameSet& frame, const ScreenColors& colors);

// What ends a line that a left entry left open at the end of the scan, so
// that the bottom line stands on a line of its own; empty when no line is
// open.
std::string OpenLineEnd(const shared::LayoutState& layout, const shared::FrameSet& frame,
                        const ScreenColors& colors);

// The definition file name of a menu, MenuDir + its file name, before the
// cut to 79 bytes that comes before it is opened.
std::string DefinitionFileName(const std::string& menu_dir,
                               const shared::MenuKind& kind);

// True when a definition line becomes an entry: its level is at most
// user_level.
bool SelectsLine(const std::string& line, const shared::MenuKind& kind,
                 std::int16_t user_level);

// The same for a line whose level (DefinitionLevel) is known already.
// (Inline: a judge of many levels asks it of every line at each.)
inline bool SelectsLevel(std::int16_t line_level, std::int16_t user_level) {
  return line_level <= user_level;
}

// Moves the layout on to the entry of a selected line: flips the column
// indicator, and sets the last-entry marker when the line is the last of
// its definition file.
inline void MoveToNextEntry(bool last_line, shared::LayoutState* layout) {
  layout->column = shared::OpensLine(*layout) ? shared::kRightColumn : shared::kLeftColumn;
  if (last_line) layout->last_entry = shared::kLastEntry;
}

// The one composition of a menu's two screens, into screens (on disk or in
// memory): header lines, one entry for every line of the definition file
// MenuDir + its name (cut to 79 bytes) whose level is at most the level
// text's number, and the bottom line. Each screen is started with its
// header and closed, reopened and closed for every entry and once more for
// its bottom line (flushed before that close), colour screen before plain
// screen at every step; the definition file is open only during its scan,
// after both headers. Once both are finished, the colour screen and then
// the plain screen is committed: on disk each is renamed over its name.
// Resets *layout at the start and leaves it as the scan ended. The first
// file operation that fails is returned, and none is made after it.
stop::Failure ComposeScreens(const shared::MenuKind& kind,
                             const shared::MenuBlock& block,
                             const std::string& menu_dir,
                             const std::string& level_text,
                             shared::LayoutState* layout, ScreenPair* screens);

// Writes the colour and plain screens of one menu anew under the names
// that ScreenDir, the menu's stem and the level text make (ComposeScreens
// onto the disk): each name keeps its old file until its new one is whole.
stop::Failure WriteScreens(const shared::MenuKind& kind,
                           const shared::MenuBlock& block,
                           const shared::RunConfig& config,
                           const std::string& level_text,
                           shared::LayoutState* layout);

// The same screens composed in memory into *screens, byte for byte what
// WriteScreens writes into each file; nothing is written. A definition file
// that cannot be read is returned as the failure WriteScreens would meet.
stop::Failure ComposeScreensInMemory(const shared::MenuKind& kind,
                                     const shared::MenuBlock& block,
                                     const shared::RunConfig& config,
                                     const std::string& level_text,
                                     ScreenPair* screens);

// The same screens composed in memory from the lines of the definition
// file as the scan reads them (ReadDefinitionLines), no file read: the
// header, the entry lines one at a time (entry_lines.h) and the bottom
// line, byte for byte what ComposeScreensInMemory gives while the file
// holds those lines. Fails only as composing in memory can (never, short
// of memory).
stop::Failure ComposeScreensFromLines(const shared::MenuKind& kind,
                                      const shared::MenuBlock& block,
                                      const std::vector<std::string>& lines,
                                      const std::string& level_text, ScreenPair* screens);

// Every line of the menu's definition file as the scan reads them, into
// *lines, read with the scan's own failure locations; the first failure is
// returned.
stop::Failure ReadDefinitionLines(const shared::MenuKind& kind,
                                  const std::string& menu_dir,
                                  std::vector<std::string>* lines);

}  // namespace talvorik::screens
