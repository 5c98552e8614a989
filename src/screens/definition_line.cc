#include "definition_line.h"

namespace {

int DigitValue(char c, bool hexadecimal) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hexadecimal && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (hexadecimal && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::int16_t NumberValue(const std::string& text) {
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
  if (i == text.size()) return 0;  // no digit at all
  std::uint64_t value = 0;
  int significant_hex_digits = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i], hexadecimal);
    if (digit < 0) return 0;
    if (hexadecimal) {
      if (value != 0 || digit != 0) ++significant_hex_digits;
      if (significant_hex_digits > 8) return 0;
      value = value * 16 + static_cast<std::uint64_t>(digit);
    } else {
      value = value * 10 + static_cast<std::uint64_t>(digit);
      if (value >= (std::uint64_t{1} << 31)) return 0;
    }
  }
  std::uint32_t word = static_cast<std::uint32_t>(value);
  if (negative) word = 0u - word;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(word & 0xFFFFu));
}

std::int16_t DefinitionLevel(const std::string& line, const MenuKind& kind) {
  const std::size_t start = static_cast<std::size_t>(kind.level_column - 1);
  if (line.size() <= start) return 0;
  const std::size_t comma = line.find(',', start);
  if (comma == std::string::npos) return 0;
  return NumberValue(line.substr(start, comma - start));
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
