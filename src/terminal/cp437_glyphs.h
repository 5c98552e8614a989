// The characters of code page 437, the character set of a caller's terminal, as this system's iconv
// maps them to Unicode.
#pragma once

#include <string>
#include <string_view>

namespace talvorik::terminal {

// The Unicode character of each byte 0 to 255. Bytes below 0x20 and 0x7F are their ASCII control
// characters, as iconv maps them, so that they keep acting as controls in a terminal.
struct Cp437Glyphs {
  char32_t characters[256] = {};
};

// Fills *glyphs with iconv's conversion of code page 437 ("CP437") to Unicode, as iconv(1) made it
// when this layer was built: the build fails where iconv cannot convert from code page 437, so that
// this never fails.
void LoadCp437Glyphs(Cp437Glyphs* glyphs);

// Appends the UTF-8 bytes of a Unicode character.
void AppendUtf8(char32_t character, std::string* out);

// The bytes as a UTF-8 terminal must receive them to show what a code page 437 terminal shows: each
// byte its character in UTF-8, the control bytes (ESC, CR, LF, NUL, TAB, BS and the others)
// unchanged.
std::string TerminalInput(const Cp437Glyphs& glyphs, std::string_view bytes);

}  // namespace talvorik::terminal
