#include "terminal/cp437_glyphs.h"

#include <iconv.h>

#include <cerrno>

namespace talvorik::terminal {

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
constexpr char32_t kReplacement = U'\uFFFD';
constexpr int kFirstPrintable = 0x20;
constexpr int kDelete = 0x7F;
// The first character that UTF-8 writes in more than one byte, and the most
// bytes a code page 437 glyph takes there.
constexpr char32_t kFirstMultiByte = 0x80;
constexpr std::size_t kLongestGlyph = 3;

// The character iconv gives for one byte, U+FFFD when it gives none.
char32_t CharacterOf(iconv_t conversion, unsigned char byte) {
  char in = static_cast<char>(byte);
  wchar_t out = 0;
  char* from = &in;
  std::size_t from_left = 1;
  char* to = reinterpret_cast<char*>(&out);
  std::size_t to_left = sizeof out;
  ::iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(conversion, &from, &from_left, &to, &to_left) ==
          static_cast<std::size_t>(-1) ||
      to_left != 0)
    return kReplacement;
  return static_cast<char32_t>(out);
}

// The ASCII control bytes, which a terminal obeys rather than shows.
bool IsControl(int byte) { return byte < kFirstPrintable || byte == kDelete; }

}  // namespace

int LoadCp437Glyphs(Cp437Glyphs* glyphs) {
  // glibc's wide characters are UCS-4, a conversion it has built in, so
  // that only the code page's own module is loaded.
  const iconv_t conversion = ::iconv_open("WCHAR_T", "CP437");
  if (conversion == kNoConversion) return errno;
  for (int byte = 0; byte < 256; ++byte)
    glyphs->characters[byte] =
        IsControl(byte) ? static_cast<char32_t>(byte)
                        : CharacterOf(conversion, static_cast<unsigned char>(byte));
  ::iconv_close(conversion);
  return 0;
}

void AppendUtf8(char32_t character, std::string* out) {
  const auto put = [out](char32_t bits) { out->push_back(static_cast<char>(bits)); };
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
}

std::string TerminalInput(const Cp437Glyphs& glyphs, std::string_view bytes) {
  std::string input;
  input.reserve(bytes.size() * kLongestGlyph);
  for (char c : bytes) {
    const char32_t character = glyphs.characters[static_cast<unsigned char>(c)];
    if (character < kFirstMultiByte) {
      input.push_back(static_cast<char>(character));
    } else {
      AppendUtf8(character, &input);
    }
  }
  return input;
}

}  // namespace talvorik::terminal
