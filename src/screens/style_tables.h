// The colour and frame style tables, and the frame each style draws.
#pragma once

#include <string>

#include "shared/frame_set.h"

namespace talvorik::screens {

// The ANSI colour sequence of a colour name; the name must match a row of the colour table byte for
// byte. A name no row matches gives the empty sequence, so nothing is written where that colour
// goes.
std::string ColorCode(const std::string& name);

// The side glyph of a frame style name ("NONE" 0x00, "SINGLE" 0xB3, "DOUBLE" 0xBA). A name no row
// matches gives byte 0, the unframed style.
char SideGlyph(const std::string& style);

// The frame drawn with a side glyph. For the unframed style (byte 0) every glyph is byte 0, framed
// is off and *frame_color becomes ESC "[30m".
shared::FrameSet BuildFrameSet(char side, std::string* frame_color);

// True when the name matches a row of its table.
bool IsColorName(const std::string& name);
bool IsFrameStyleName(const std::string& style);

struct NamedText {
  const char* name;
  const char* text;
};

// The table rows, in the order they are searched.
extern const NamedText kColorTable[15];
extern const NamedText kFrameStyleTable[3];

}  // namespace talvorik::screens
