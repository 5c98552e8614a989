// One menu entry, appended to the colour screen and then the plain screen.
#pragma once

#include <string>

#include "screens/screen_style.h"
#include "screens/screen_target.h"
#include "shared/frame_set.h"
#include "shared/layout_state.h"
#include "stop/failure.h"

namespace talvorik::screens {

// The bytes of one entry on one screen, in the form the layout state picks:
// left entry, right entry or last entry alone (OpensLine, StandsAlone),
// framed or not as the frame says.
std::string EntryBytes(const std::string& key, const std::string& description,
                       const shared::FrameSet& frame, const ScreenColors& colors,
                       const shared::LayoutState& layout);

// Appends the entry of a definition line to both screens, colour screen
// first. Each screen is reopened, written and closed; the first failure is
// returned and nothing more is done.
stop::Failure WriteEntry(ScreenPair* screens, const std::string& line,
                         const ScreenColors& colors,
                         const shared::FrameSet& frame,
                         const shared::LayoutState& layout);

}  // namespace talvorik::screens
