#include "terminal/cp437_glyphs.h"

#include <cstddef>

namespace talvorik::terminal {

namespace {

constexpr int kBytes = 256;
constexpr int kFirstPrintable = 0x20;
constexpr int kDelete = 0x7F;
// The first character that UTF-8 writes in more than one byte, and the most
// bytes a character takes there.
constexpr char32_t kFirstMultiByte = 0x80;
constexpr std::size_t kLongestUtf8 = 4;

// Each byte's character as iconv(1) converted code page 437 when the
// layer was built (cmake/cp437_table.sh).
constexpr char32_t kIconvCharacters[kBytes] = {
#include "terminal/cp437_table.inc"
};

// Writes the UTF-8 bytes of a character at out; returns the end of them.
char* PutUtf8(char32_t character, char* out) {
  const auto put = [&out](char32_t bits) { *out++ = static_cast<char>(bits); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | character >> 6);
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    put(0xE0 | character >> 12);
    put(0x80 | (character >> 6 & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | character >> 18);
    put(0x80 | (character >> 12 & 0x3F));
    put(0x80 | (character >> 6 & 0x3F));
    put(0x80 | (character & 0x3F));
  }
  return out;
}

// The ASCII control bytes, which a terminal obeys rather than shows.
bool IsControl(int byte) { return byte < kFirstPrintable || byte == kDelete; }

}  // namespace

void LoadCp437Glyphs(Cp437Glyphs* glyphs) {
  for (int byte = 0; byte < kBytes; ++byte)
    glyphs->characters[byte] =
        IsControl(byte) ? static_cast<char32_t>(byte) : kIconvCharacters[byte];
}

void AppendUtf8(char32_t character, std::string* out) {
  char bytes[kLongestUtf8];
  out->append(bytes, PutUtf8(character, bytes) - bytes);
}

std::string TerminalInput(const Cp437Glyphs& glyphs, std::string_view bytes) {
  // Written in place into room for the longest form of every byte, then
  // cut to what was written.
  std::string input(bytes.size() * kLongestUtf8, '\0');
  char* end = input.data();
  for (char c : bytes) {
    const char32_t character = glyphs.characters[static_cast<unsigned char>(c)];
    if (character < kFirstMultiByte) {
      *end++ = static_cast<char>(character);
    } else {
      end = PutUtf8(character, end);
    }
  }
  input.resize(static_cast<std::size_t>(end - input.data()));
  return input;
}

}  // namespace talvorik::terminal
