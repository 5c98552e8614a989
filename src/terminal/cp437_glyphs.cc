#include "terminal/cp437_glyphs.h"

namespace talvorik::terminal {

namespace {

constexpr int kBytes = 256;
constexpr int kFirstPrintable = 0x20;
constexpr int kDelete = 0x7F;
constexpr char32_t kFirstMultiByte = 0x80;  // UTF-8 writes the rest in more bytes

// Each byte's character as iconv(1) converted code page 437 when the layer was built
// (cmake/cp437_table.sh).
constexpr char32_t kIconvCharacters[kBytes] = {
#include "terminal/cp437_table.inc"
};

}  // namespace

void LoadCp437Glyphs(Cp437Glyphs* glyphs) {
  // The ASCII control bytes stay themselves: a terminal obeys them.
  for (int byte = 0; byte < kBytes; ++byte)
    glyphs->characters[byte] = byte < kFirstPrintable || byte == kDelete
                                   ? static_cast<char32_t>(byte)
                                   : kIconvCharacters[byte];
}

void AppendUtf8(char32_t character, std::string* out) {
  if (character < kFirstMultiByte) return out->push_back(static_cast<char>(character));
  // The lead byte holds the top bits, each continuation byte six more.
  const int continuations = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
  constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
  out->push_back(static_cast<char>(kLead[continuations] | character >> (6 * continuations)));
  for (int k = continuations - 1; k >= 0; --k)
    out->push_back(static_cast<char>(0x80 | (character >> (6 * k) & 0x3F)));
}

std::string TerminalInput(const Cp437Glyphs& glyphs, std::string_view bytes) {
  std::string input;
  input.reserve(bytes.size() * 3);  // the longest UTF-8 of a code page 437 glyph
  for (char c : bytes) AppendUtf8(glyphs.characters[static_cast<unsigned char>(c)], &input);
  return input;
}

}  // namespace talvorik::terminal
