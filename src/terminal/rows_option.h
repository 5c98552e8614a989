// The --rows option of the tools that show or judge screens on a caller's
// terminal: how many lines that terminal has.
#pragma once

#include <string>
#include <string_view>

namespace talvorik::terminal {

// Reads the number after --rows, kFewestTerminalRows to kMostTerminalRows
// in decimal digits alone (leading zeros allowed): returns the empty text
// and sets *rows, or leaves *rows and returns what is wrong, the text shown
// as cli::Shown shows bytes: "--rows takes a number of lines from 2 to
// 999, not 'abc'".
std::string ReadRowsOption(std::string_view text, int* rows);

}  // namespace talvorik::terminal
