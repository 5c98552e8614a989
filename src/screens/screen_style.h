// A menu's pair of screens: their file names, colours and frame.
#pragma once

#include <string>

#include "shared/frame_set.h"
#include "shared/menu_block.h"

namespace talvorik::screens {

// The colour sequences of one screen; the plain screen's are all empty.
struct ScreenColors {
  std::string title;
  std::string frame;
  std::string text;
  std::string key;
  std::string bracket;
  std::string reset;  // ESC "[0m"
};

struct ScreenNames {
  std::string color;  // ScreenDir + stem + LevelText + ".CLR", cut to 79
  std::string plain;  // the same with ".BBS"
};

// The screen file names of a menu for one level text. Never fails.
ScreenNames MakeScreenNames(const std::string& screen_dir, const std::string& stem,
                            const std::string& level_text);

// The same names before the cut to 79 bytes: where they differ from MakeScreenNames', the cut took
// bytes off.
ScreenNames UncutScreenNames(const std::string& screen_dir, const std::string& stem,
                             const std::string& level_text);

// The frame style's glyphs, and the colours with the frame colour as that style leaves it.
struct MenuStyle {
  ScreenColors colors;
  shared::FrameSet frame;
};

// A menu's style through the style tables. Never fails: a name no table knows gives no sequence or
// no frame.
MenuStyle ResolveMenuStyle(const shared::MenuBlock& block);

// The plain screen's sequences: every one empty.
inline ScreenColors PlainColors() { return ScreenColors{}; }

}  // namespace talvorik::screens
