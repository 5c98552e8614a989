// The bytes of one menu entry on a screen.
#pragma once

#include <string>

#include "screens/screen_style.h"
#include "shared/frame_set.h"
#include "shared/layout_state.h"

namespace talvorik::screens {

// The bytes of one entry on one screen, in the form the layout state picks: left entry, right entry
// or last entry alone (OpensLine, StandsAlone), framed or not as the frame says.
std::string EntryBytes(const std::string& key, const std::string& description,
                       const shared::FrameSet& frame, const ScreenColors& colors,
                       const shared::LayoutState& layout);

}  // namespace talvorik::screens
