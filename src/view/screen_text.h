// What the caller's terminal shows, as text for the sysop's terminal: UTF-8 characters, and colour
// sequences made here, the only escape sequences.
#pragma once

#include <string>

#include "terminal/caller_screen.h"
#include "terminal/cp437_glyphs.h"

namespace talvorik::view {

// True when two cells show the same colour: foreground and bold.
bool SameColor(const terminal::Cell& a, const terminal::Cell& b);

// How many cells of the row a view shows: up to the last one written.
std::size_t ShownWidth(const terminal::CellRow& row);

// The colour sequence that gives the sysop's terminal a cell's colour: ESC "[0m" for the default
// colour, else ESC "[0;3Nm" or ESC "[0;1;3Nm".
std::string ColorSequence(const terminal::Cell& cell);

// Every row of the screen, one text line each, as far as ShownWidth, that starts and ends in the
// default colour. Rows that scrolled away follow a mark line that says so (terminal::ScrollPhrase),
// and another mark line stands where the terminal's rows begin.
std::string ScreenText(const terminal::CallerScreen& screen);

// The code page 437 bytes as UTF-8, for headings and lists on the sysop's own terminal: NUL (the
// glyph of the frame style NONE) becomes a blank, and every other control byte is shown as the
// diagnostics show it, "\x1B", so that none acts there. Never fails.
std::string Utf8FromCp437(const terminal::Cp437Glyphs& glyphs, std::string_view bytes);

}  // namespace talvorik::view
