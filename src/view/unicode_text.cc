#include "view/unicode_text.h"

#include "cli/shown_bytes.h"

namespace talvorik::view {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

bool IsControl(unsigned char byte) { return byte < kFirstPrintable || byte == kDelete; }

}  // namespace

std::string Utf8FromCp437(const terminal::Cp437Glyphs& glyphs, std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  std::size_t start = 0;
  // The runs between control bytes go as their glyphs, each control byte
  // as the diagnostics show it.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && !IsControl(static_cast<unsigned char>(bytes[i]))) continue;
    shown += terminal::TerminalInput(glyphs, bytes.substr(start, i - start));
    if (i < bytes.size())
      shown += bytes[i] == '\0' ? std::string(" ") : cli::Shown(std::string(1, bytes[i]));
    start = i + 1;
  }
  return shown;
}

}  // namespace talvorik::view
