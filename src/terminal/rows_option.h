// The --rows option of the tools that show or judge screens on a caller's
// terminal (talvorik-view, talvorik-lint): how many lines that terminal
// has, and what either tool says of a wrong number.
#pragma once

#include <string>
#include <string_view>

namespace talvorik::terminal {

// Reads the number after --rows: a whole number of lines, from
// kFewestTerminalRows to kMostTerminalRows, written in decimal digits alone
// (leading zeros allowed). Returns the empty text and sets *rows; for
// anything else (a sign, a blank, an empty text, a number out of that
// range) leaves *rows as it was and returns what is wrong, the text shown as
// cli::Shown shows bytes: "--rows takes a number of lines from 2 to 999,
// not 'abc'".
std::string ReadRowsOption(std::string_view text, int* rows);

// What is wrong when --rows ends the command line without its number:
// "--rows needs a number of lines".
std::string RowsOptionMissing();

}  // namespace talvorik::terminal
