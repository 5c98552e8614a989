/*
 * Escapes bytes for a terminal; a backslash passes as it stands, so the result cannot be turned
 * back with certainty.
 */
#include "view/shown_bytes.h"

#include <cstdio>

namespace talvorik::view {

std::string ShownBytes(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    // Where char is signed, 0x80 would otherwise be negative and print more than two digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

}  // namespace talvorik::view
