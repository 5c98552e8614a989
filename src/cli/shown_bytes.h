// Bytes from a board's files or a command line as every tool shows them in its messages, so that
// the sysop's terminal is not garbled by them.
#pragma once

#include <string>

namespace talvorik::cli {

// The bytes as they may be shown on a terminal: printable ASCII as it stands, every other byte as
// \xNN (a byte 26 as \x1A). Never fails.
std::string Shown(const std::string& bytes);

// The bytes shown and put between double quotes.
std::string Quoted(const std::string& bytes);

}  // namespace talvorik::cli
