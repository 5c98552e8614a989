// The two screens of one menu for one security level.
#pragma once

#include <string>

#include "frame_set.h"
#include "layout_state.h"
#include "menu_block.h"
#include "menu_kind.h"
#include "run_config.h"
#include "screen_style.h"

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

// Writes the colour and plain screens of one menu anew: header lines, one
// entry for every definition line whose level is at most the level text's
// number, and the bottom line. Resets *layout at the start and leaves it as
// the scan ended. Any file failure ends the run through the failure stop.
void WriteScreens(const MenuKind& kind, const MenuBlock& block,
                  const RunConfig& config, const std::string& level_text,
                  LayoutState* layout);
