/*
 * Finds the bytes in a text, or in the key of a definition line, that a caller's terminal shows
 * otherwise than intended, and words a finding for them. Both message functions work on raw bytes:
 * Utf8CharacterAt lets iconv decide what is a UTF-8 character, ControlByteOf looks up what a
 * control byte does, and Cp437Advice tries the conversion it recommends before recommending it.
 * Positions are counted from 0 in the code and become columns only in the messages, by adding the
 * column of the first byte. Nothing is kept between calls.
 */
#include "lint/terminal_bytes.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "lint/finding.h"

namespace talvorik::lint {

namespace {

// The command key's column, and the column of a line's first byte.
constexpr std::size_t kKeyColumn = 4;
constexpr std::size_t kLineStart = 1;

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// The longest UTF-8 character.
constexpr std::size_t kLongestUtf8 = 4;

// Converts bytes with one iconv(3) conversion; false when iconv cannot convert all of them.
bool Convert(const char* to, const char* from, const std::string& bytes, std::string* out) {
  // A converter is opened and closed for each call, so a failed attempt leaves no half-read
  // character behind for the next one.
  iconv_t converter = ::iconv_open(to, from);
  // iconv_open says it failed by this cast of -1. NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  std::string input = bytes;  // iconv(3) takes it by a pointer to non-const
  // Enough because the callers convert one character at a time: four bytes in UTF-32BE, fewer in
  // the code page. Output that did not fit would make iconv fail with E2BIG, and Convert return
  // false, not overrun the buffer.
  char buffer[16];
  char* in = input.data();
  std::size_t in_left = input.size();
  char* put = buffer;
  std::size_t out_left = sizeof buffer;
  // iconv moves in and put forward and lowers both counts as it goes, so afterwards put - buffer
  // is the length of the output and in_left is what it did not read.
  const std::size_t result = ::iconv(converter, &in, &in_left, &put, &out_left);
  ::iconv_close(converter);
  // A character cut short counts as a failure here, which is what lets Utf8CharacterAt try the
  // same start with one byte more. *out is left as it was.
  if (result == static_cast<std::size_t>(-1) || in_left != 0) return false;
  out->assign(buffer, static_cast<std::size_t>(put - buffer));
  return true;
}

// A UTF-8 character of two or more bytes found in a text.
struct Utf8Character {
  std::size_t at = 0;  // where it starts in the text
  std::string bytes;   // empty when none starts there
  std::uint32_t code_point = 0;
};

// The UTF-8 character of two to four bytes that starts at text[at], as iconv decodes it.
Utf8Character Utf8CharacterAt(const std::string& text, std::size_t at) {
  // A lead byte, then a continuation byte: anything else is no UTF-8.
  if (static_cast<unsigned char>(text[at]) < 0xC2 || at + 1 >= text.size() ||
      (static_cast<unsigned char>(text[at + 1]) & 0xC0) != 0x80)
    return {};
  // The shortest length comes first, so the first one that converts is exactly one character and
  // not two. For E2 82 AC, two bytes are an incomplete character and fail; three convert to
  // U+20AC.
  for (std::size_t length = 2; length <= kLongestUtf8 && at + length <= text.size(); ++length) {
    const std::string bytes = text.substr(at, length);
    std::string utf32;
    if (!Convert("UTF-32BE", "UTF-8", bytes, &utf32)) continue;
    std::uint32_t code_point = 0;
    // Folds the big-endian bytes together, highest first: 00 00 20 AC gives 0x20AC. The byte order
    // is named in "UTF-32BE" so that no byte order mark comes before the character.
    for (char c : utf32) code_point = code_point << 8 | static_cast<unsigned char>(c);
    return {at, bytes, code_point};
  }
  // Reached when the first two bytes look like UTF-8 but no length converts, for instance E2 82 at
  // the end of the text.
  return {};
}

// The character's bytes and code point: "\xC3\xA9 (U+00E9)".
std::string Described(const Utf8Character& character) {
  char code_point[16];
  std::snprintf(code_point, sizeof code_point, "U+%04X", character.code_point);
  return Shown(character.bytes) + " (" + code_point + ")";
}

const char* const kConvertCommand = "\"iconv -f UTF-8 -t CP437\"";

// How to mend the text: convert it, or replace the first character that code page 437 does not
// have.
std::string Cp437Advice(const std::vector<Utf8Character>& characters, std::size_t first_column) {
  // characters must not be empty, since front() has no meaning then; both message functions check
  // this before they come here.
  const Utf8Character& first = characters.front();
  std::string cp437;
  if (!Convert("CP437", "UTF-8", first.bytes, &cp437))
    return std::string("code page 437 has no such character, so ") + kConvertCommand +
           " cannot convert it: replace it";
  const std::string writes = std::string(kConvertCommand) + " writes it as " + Shown(cp437);
  // One character without a place in the code page makes iconv stop there, so the command would
  // fail for the whole file even though the first character converts. The loop meets the first
  // character again, but that one has just converted, so a hit is a later one.
  for (const Utf8Character& later : characters)
    if (std::string unused; !Convert("CP437", "UTF-8", later.bytes, &unused))
      return writes + ", but code page 437 has no " + Described(later) + " in column " +
             std::to_string(first_column + later.at) + ": replace that first";
  return std::string("convert the file with ") + kConvertCommand + ", which writes it as " +
         Shown(cp437);
}

// Needs at least one character. The number of characters on the terminal is the number of bytes,
// as code page 437 draws one for each: C3 A9 shows as two. A character at position 4 of a text
// that starts in column 1 is reported in column 5.
std::string Utf8Message(const std::string& subject, const std::vector<Utf8Character>& characters,
                        std::size_t first_column) {
  const Utf8Character& first = characters.front();
  std::string message = subject + " holds the UTF-8 bytes " + Described(first) + " in column " +
                        std::to_string(first_column + first.at);
  if (characters.size() > 1)
    message += " (the first of " + std::to_string(characters.size()) + " UTF-8 characters)";
  return message + ", which a code page 437 terminal shows as " +
         std::to_string(first.bytes.size()) +
         " characters: " + Cp437Advice(characters, first_column);
}

// What the caller's terminal does with a control byte.
struct ControlByte {
  unsigned char byte;
  const char* name;
  const char* effect;
};

// The values have gaps, so ControlByteOf searches by value and does not index; the order has no
// effect. A control byte that is not listed, such as 0x01, gets kOtherControlByte.
constexpr ControlByte kControlBytes[] = {
    {0x00, "NUL", "most terminals drop it, so the rest of the line moves left"},
    {0x07, "BEL", "it rings the caller's bell"},
    {0x08, "BS", "it moves the cursor back over the character before it"},
    {0x09, "TAB", "it moves the cursor to the next tab stop, so the rest of the line moves right"},
    {0x0A, "LF", "it moves the cursor down a line, so what follows it stands a line lower"},
    {0x0B, "VT", "it moves the cursor down a line"},
    {0x0C, "FF", "it clears the caller's screen on most BBS terminals"},
    {0x0E, "SO",
     "it switches a VT100-style terminal to another character set, garbling what follows"},
    {0x0F, "SI", "it switches a VT100-style terminal's character set"},
    {0x1B, "ESC",
     "it starts an escape sequence that the terminal obeys, so the bytes after it can move the "
     "cursor, change colours or clear the screen"},
};

// What a control byte without a name of its own is and does.
constexpr ControlByte kOtherControlByte = {
    0, "a control byte",
    "a code page 437 terminal shows a symbol for it, an ANSI terminal may act on it or drop it"};

// The reference is to a constant with static storage, so it stays valid after the call.
const ControlByte& ControlByteOf(unsigned char byte) {
  for (const ControlByte& known : kControlBytes)
    if (known.byte == byte) return known;
  return kOtherControlByte;
}

// column belongs to the first control byte, while count covers the whole text with that one
// included; the count is told only from two upwards.
std::string ControlMessage(const std::string& subject, unsigned char byte, std::size_t column,
                           std::size_t count) {
  std::string message = subject + " holds " + ControlByteOf(byte).name + " (" +
                        Shown(std::string(1, static_cast<char>(byte))) + ") in column " +
                        std::to_string(column);
  if (count > 1) message += " (the first of " + std::to_string(count) + " control bytes)";
  return message + ", which reaches the caller's terminal raw: " + ControlByteOf(byte).effect;
}

// Bytes from 0x80 up are not control bytes here. The parameter is unsigned for their sake: as a
// negative signed char they would compare below kFirstPrintable and all be reported.
bool IsControlByte(unsigned char byte) { return byte < kFirstPrintable || byte == kDelete; }

}  // namespace

std::size_t FirstControlByte(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsControlByte(static_cast<unsigned char>(text[i]))) return i;
  return std::string::npos;
}

std::vector<std::string> TerminalByteMessages(const std::string& subject, const std::string& text,
                                              std::size_t first_column) {
  std::vector<Utf8Character> characters;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Utf8Character character = Utf8CharacterAt(text, i); !character.bytes.empty()) {
      // Leaves i on the character's last byte, and the loop's ++i then steps past it: three bytes
      // at 4 give 6, then 7. The size is read before the move below, which may empty the string.
      i += character.bytes.size() - 1;
      characters.push_back(std::move(character));
    }
  std::vector<std::string> messages;
  if (!characters.empty()) messages.push_back(Utf8Message(subject, characters, first_column));
  // The control bytes are looked for separately over the whole text, so the UTF-8 message comes
  // first even when a control byte stands further left.
  const std::size_t control = FirstControlByte(text);
  if (control != std::string::npos)
    messages.push_back(
        ControlMessage(subject, static_cast<unsigned char>(text[control]), first_column + control,
                       static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
                         return IsControlByte(static_cast<unsigned char>(c));
                       }))));
  return messages;
}

std::vector<std::string> KeyByteMessages(const std::string& line) {
  // Column 4 is index 3, so a line of three bytes or fewer has no key and gives no message.
  const std::size_t at = kKeyColumn - 1;
  if (line.size() <= at) return {};
  const auto byte = static_cast<unsigned char>(line[at]);
  if (IsControlByte(byte)) return {ControlMessage("key", byte, kKeyColumn, 1)};
  // The whole line is passed, not the key alone, because the continuation bytes stand after the
  // key's column. The position in the result therefore counts from the start of the line, which is
  // why kLineStart is the column handed to Cp437Advice.
  const Utf8Character character = Utf8CharacterAt(line, at);
  if (character.bytes.empty()) return {};
  const std::string key = Shown(line.substr(at, 1));
  return {"key " + key + " in column " + std::to_string(kKeyColumn) + " begins the UTF-8 bytes " +
          Described(character) + ": a key is one byte, so the screens show only " + key +
          ", as a code page 437 character the caller cannot type: " +
          Cp437Advice({character}, kLineStart)};
}

// The argument is not tested: a printable byte such as 0x41 also gives "a control byte", so ask
// only about a byte known to be one.
std::string ControlByteName(unsigned char byte) { return ControlByteOf(byte).name; }

}  // namespace talvorik::lint
