// The system's code page 437 texts shown as Unicode, for today's terminals
// and pages. iconv(3) owns the mapping of each byte to its character
// (terminal/cp437_glyphs.h), found once per run.
#pragma once

#include <string>
#include <string_view>

#include "terminal/cp437_glyphs.h"

namespace talvorik::view {

// The bytes as UTF-8, each its code page 437 character, except that NUL
// (the glyph of the frame style NONE) becomes a blank. Control bytes (ESC,
// CR, LF and the others) stay as they are. Never fails: every byte has its
// character; a byte that iconv refused is U+FFFD in glyphs.
std::string Utf8FromCp437(const terminal::Cp437Glyphs& glyphs, std::string_view bytes);

}  // namespace talvorik::view
