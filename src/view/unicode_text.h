// The system's code page 437 texts shown as Unicode, for today's terminals
// and pages. iconv owns the mapping of each byte to its character
// (terminal/cp437_glyphs.h).
#pragma once

#include <string>
#include <string_view>

#include "terminal/cp437_glyphs.h"

namespace talvorik::view {

// The bytes as UTF-8, each its code page 437 character, for headings and
// lists on the sysop's own terminal: NUL (the glyph of the frame style
// NONE) becomes a blank, and every other control byte (ESC, CR, LF, TAB,
// DEL and the others) is shown as the diagnostics show it, "\x1B", so that
// none reaches that terminal to act there. Never fails: every byte has its
// character.
std::string Utf8FromCp437(const terminal::Cp437Glyphs& glyphs, std::string_view bytes);

}  // namespace talvorik::view
