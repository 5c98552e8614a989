#include "cli/shown_bytes.h"

#include <cstdio>

namespace talvorik::cli {

namespace {

// The printable ASCII bytes, which are shown as they stand.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

}  // namespace

std::string Shown(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    char escaped[8] = {c, '\0'};
    if (byte < kFirstPrintable || byte >= kDelete)
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    shown += escaped;
  }
  return shown;
}

std::string Quoted(const std::string& bytes) { return "\"" + Shown(bytes) + "\""; }

}  // namespace talvorik::cli
