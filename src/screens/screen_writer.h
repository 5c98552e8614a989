// The two screens of one menu for one security level.
#pragma once

#include <cstdint>
#include <string>

#include "screens/screen_style.h"
#include "shared/frame_set.h"
#include "shared/layout_state.h"
#include "shared/menu_block.h"
#include "shared/menu_kind.h"
#include "shared/run_config.h"

// The top, title and rule lines of a screen, each ended by CR LF.
std::string TopLine(const FrameSet& frame, const ScreenColors& colors);
std::string TitleLine(const std::string& title, const FrameSet& frame,
                      const ScreenColors& colors);
std::string RuleLine(const FrameSet& frame, const ScreenColors& colors);

// The bottom line, ended by the reset of the colours and CR LF.
std::string BottomLine(const FrameSet& frame, const ScreenColors& colors);

// What ends a line that a left entry left open at the end of the scan, so
// that the bottom line stands on a line of its own; empty when no line is
// open.
std::string OpenLineEnd(const LayoutState& layout, const FrameSet& frame,
                        const ScreenColors& colors);

// The definition file name of a menu, MenuDir + its file name, before the
// cut to 79 bytes that comes before it is opened.
std::string DefinitionFileName(const std::string& menu_dir,
                               const MenuKind& kind);

// True when a definition line becomes an entry: its level is at most
// user_level.
bool SelectsLine(const std::string& line, const MenuKind& kind,
                 std::int16_t user_level);

// Moves the layout on to the entry of a selected line: flips the column
// indicator, and sets the last-entry marker when the line is the last of
// its definition file.
void MoveToNextEntry(bool last_line, LayoutState* layout);

// Writes the colour and plain screens of one menu anew: header lines, one
// entry for every definition line whose level is at most the level text's
// number, and the bottom line. Resets *layout at the start and leaves it as
// the scan ended. Any file failure ends the run through the failure stop.
void WriteScreens(const MenuKind& kind, const MenuBlock& block,
                  const RunConfig& config, const std::string& level_text,
                  LayoutState* layout);
