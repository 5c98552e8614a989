// A screen as the caller's terminal shows it (terminal/caller_screen.h),
// as text for the sysop's own terminal: UTF-8 characters, and the colours
// of the cells as colour sequences made here, the only escape sequences in
// it.
#pragma once

#include <string>

#include "terminal/caller_screen.h"

namespace talvorik::view {

// True when two cells show the same colour: foreground and bold.
bool SameColor(const terminal::Cell& a, const terminal::Cell& b);

// How many cells of the row a view shows: up to the last one written.
std::size_t ShownWidth(const terminal::CellRow& row);

// The colour sequence that gives the sysop's terminal a cell's colour:
// ESC "[0m" for the default colour, else ESC "[0;3Nm" or ESC "[0;1;3Nm".
std::string ColorSequence(const terminal::Cell& cell);

// Every row of the screen, one text line each, as far as ShownWidth. A
// row starts in the default colour and ends in it. When rows scrolled away
// above the terminal, a mark line before them says so in words
// (terminal::ScrollPhrase) and another stands where the terminal's rows
// begin.
std::string ScreenText(const terminal::CallerScreen& screen);

}  // namespace talvorik::view
