#include "terminal/cp437_glyphs.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace talvorik::terminal {

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
constexpr int kBytes = 256;
constexpr char32_t kReplacement = U'\uFFFD';
constexpr int kFirstPrintable = 0x20;
constexpr int kDelete = 0x7F;
// The first character that UTF-8 writes in more than one byte, and the most
// bytes a character takes there.
constexpr char32_t kFirstMultiByte = 0x80;
constexpr std::size_t kLongestUtf8 = 4;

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

// All 256 bytes in one conversion, which costs what one byte does: each
// byte gives one wide character, so the n-th character out is byte n's. A
// byte that iconv refuses becomes U+FFFD and the conversion goes on after
// it. False when the characters out do not pair with the bytes in (a byte
// that gives none or more than one), and then *characters is to be found
// byte by byte.
bool ConvertAllBytes(iconv_t conversion, wchar_t (&characters)[kBytes]) {
  char bytes[kBytes];
  for (int byte = 0; byte < kBytes; ++byte) bytes[byte] = static_cast<char>(byte);
  char* from = bytes;
  std::size_t from_left = sizeof bytes;
  char* to = reinterpret_cast<char*>(characters);
  std::size_t to_left = sizeof characters;
  while (from_left > 0 &&
         ::iconv(conversion, &from, &from_left, &to, &to_left) == static_cast<std::size_t>(-1)) {
    if (errno == E2BIG || to_left < sizeof(wchar_t)) return false;
    const wchar_t replacement = static_cast<wchar_t>(kReplacement);
    std::memcpy(to, &replacement, sizeof replacement);
    to += sizeof replacement;
    to_left -= sizeof replacement;
    ++from;
    --from_left;
  }
  return to_left == 0;
}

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

int LoadCp437Glyphs(Cp437Glyphs* glyphs) {
  // glibc's wide characters are UCS-4, a conversion it has built in, so
  // that only the code page's own module is loaded.
  const iconv_t conversion = ::iconv_open("WCHAR_T", "CP437");
  if (conversion == kNoConversion) return errno;
  wchar_t characters[kBytes] = {};
  const bool paired = ConvertAllBytes(conversion, characters);
  for (int byte = 0; byte < kBytes; ++byte) {
    const unsigned char b = static_cast<unsigned char>(byte);
    glyphs->characters[byte] = IsControl(byte) ? static_cast<char32_t>(byte)
                               : paired        ? static_cast<char32_t>(characters[byte])
                                               : CharacterOf(conversion, b);
  }
  ::iconv_close(conversion);
  return 0;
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
