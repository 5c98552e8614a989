#include "screens/definition_line.h"

namespace {

int DigitValue(char c, bool hexadecimal) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hexadecimal && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (hexadecimal && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The number rule proper: false when text is not a number, otherwise the
// value in *value.
bool ReadNumber(std::string_view text, std::int16_t* value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hexadecimal = false;
  if (i < text.size() && text[i] == '$') {
    hexadecimal = true;
    ++i;
  }
  if (i == text.size()) return false;  // no digit at all
  std::uint64_t number = 0;
  int significant_hex_digits = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i], hexadecimal);
    if (digit < 0) return false;
    if (hexadecimal) {
      if (number != 0 || digit != 0) ++significant_hex_digits;
      if (significant_hex_digits > 8) return false;
      number = number * 16 + static_cast<std::uint64_t>(digit);
    } else {
      number = number * 10 + static_cast<std::uint64_t>(digit);
      if (number >= (std::uint64_t{1} << 31)) return false;
    }
  }
  std::uint32_t word = static_cast<std::uint32_t>(number);
  if (negative) word = 0u - word;
  *value =
      static_cast<std::int16_t>(static_cast<std::uint16_t>(word & 0xFFFFu));
  return true;
}

// The level field as a view into line, so that scanning a definition file
// copies nothing.
std::string_view LevelFieldOf(const std::string& line, const MenuKind& kind) {
  const std::size_t start = static_cast<std::size_t>(kind.level_column - 1);
  if (line.size() <= start) return std::string_view();
  const std::size_t comma = line.find(',', start);
  if (comma == std::string::npos) return std::string_view();
  return std::string_view(line).substr(start, comma - start);
}

}  // namespace

std::int16_t NumberValue(std::string_view text) {
  std::int16_t value = 0;
  return ReadNumber(text, &value) ? value : 0;
}

bool IsNumber(std::string_view text) {
  std::int16_t value = 0;
  return ReadNumber(text, &value);
}

std::string LevelField(const std::string& line, const MenuKind& kind) {
  return std::string(LevelFieldOf(line, kind));
}

std::int16_t DefinitionLevel(const std::string& line, const MenuKind& kind) {
  return NumberValue(LevelFieldOf(line, kind));
}

std::string CommandKey(const std::string& line) {
  return line.size() >= 4 ? line.substr(3, 1) : std::string();
}

std::string CommandDescription(const std::string& line) {
  if (line.size() <= 5) return std::string();
  std::size_t start = line.find_first_not_of(" .", 5);
  if (start == std::string::npos) return std::string();
  const std::size_t end = line.find(",,", start);
  if (end == std::string::npos) return std::string();
  return line.substr(start, end - start);
}
