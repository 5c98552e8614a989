#include "view/unicode_text.h"

namespace talvorik::view {

std::string Utf8FromCp437(const terminal::Cp437Glyphs& glyphs, std::string_view bytes) {
  std::string shown(bytes);
  for (char& c : shown)
    if (c == '\0') c = ' ';
  return terminal::TerminalInput(glyphs, shown);
}

}  // namespace talvorik::view
