// Bytes from the board's files as the view shows them in its notes on
// standard error, so that the sysop's terminal is not garbled.
#pragma once

#include <string>

namespace talvorik::view {

// Printable ASCII as it stands, every other byte as \xNN (a tab as \x09).
std::string ShownBytes(const std::string& bytes);

}  // namespace talvorik::view
