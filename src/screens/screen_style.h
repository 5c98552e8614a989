// What the screen writer and the entry layout share about one menu's pair of
// screens: their file names and the colour sequences each one carries.
#pragma once

#include <string>

#include "shared/frame_set.h"
#include "shared/menu_block.h"

namespace talvorik::screens {

// The colour sequences written into one screen. The plain screen's are all
// empty, so the same layout code writes both screens.
struct ScreenColors {
  std::string title;
  std::string frame;
  std::string text;
  std::string key;
  std::string bracket;
  std::string reset;  // ESC "[0m"
};

// The two screens of one menu.
struct ScreenNames {
  std::string color;  // ScreenDir + stem + LevelText + ".CLR", cut to 79
  std::string plain;  // the same with ".BBS"
};

// The screen file names of a menu for one level text.
ScreenNames MakeScreenNames(const std::string& screen_dir, const std::string& stem,
                            const std::string& level_text);

// The same names before the cut to 79 bytes: where they differ from
// MakeScreenNames', the cut took bytes off.
ScreenNames UncutScreenNames(const std::string& screen_dir, const std::string& stem,
                             const std::string& level_text);

// The colour screen's sequences for a menu, before the frame style may
// replace the frame colour.
ScreenColors ResolveColors(const shared::MenuBlock& block);

// A menu's colour sequences and frame, as both of its screens are drawn:
// the frame style's glyphs, and the frame colour as that style leaves it.
struct MenuStyle {
  ScreenColors colors;
  shared::FrameSet frame;
};

MenuStyle ResolveMenuStyle(const shared::MenuBlock& block);

// The plain screen's sequences: every one empty.
inline ScreenColors PlainColors() { return ScreenColors{}; }

}  // namespace talvorik::screens
