#include "screens/definition_line.h"

namespace talvorik::screens {

namespace {

int DigitValue(char c, bool hexadecimal) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hexadecimal && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (hexadecimal && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The level field as a view into line, so that scanning a definition file copies nothing.
std::string_view LevelFieldOf(const std::string& line, const shared::MenuKind& kind) {
  const std::size_t start = static_cast<std::size_t>(kind.level_column - 1);
  const std::size_t comma = line.find(',', start);
  if (comma == std::string::npos) return std::string_view();
  return std::string_view(line).substr(start, comma - start);
}

}  // namespace

bool WrittenNumber(std::string_view text, std::int64_t* value) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  const bool hexadecimal = i < text.size() && text[i] == '$';
  if (hexadecimal) ++i;
  if (i == text.size()) return false;  // no digit at all
  // Eight significant hexadecimal digits or 31 bits of decimal at most, so that the sign can be
  // applied without overflow.
  std::uint64_t number = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], hexadecimal);
    if (digit < 0 || (hexadecimal && number >= (std::uint64_t{1} << 28))) return false;
    number = number * (hexadecimal ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (!hexadecimal && number >= (std::uint64_t{1} << 31)) return false;
  }
  const auto magnitude = static_cast<std::int64_t>(number);
  *value = negative ? -magnitude : magnitude;
  return true;
}

std::int16_t NumberValue(std::string_view text) {
  // The written value in 32-bit two's complement, read by its low 16 bits.
  std::int64_t written = 0;
  if (!WrittenNumber(text, &written)) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(written & 0xFFFF));
}

bool IsNumber(std::string_view text) {
  std::int64_t written = 0;
  return WrittenNumber(text, &written);
}

std::string LevelField(const std::string& line, const shared::MenuKind& kind) {
  return std::string(LevelFieldOf(line, kind));
}

std::int16_t DefinitionLevel(const std::string& line, const shared::MenuKind& kind) {
  return NumberValue(LevelFieldOf(line, kind));
}

std::string CommandKey(const std::string& line) {
  return line.size() >= 4 ? line.substr(3, 1) : std::string();
}

std::size_t DescriptionColumn(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" .", 5);
  return start == std::string::npos ? 0 : start + 1;
}

std::string CommandDescription(const std::string& line) {
  const std::size_t start = DescriptionColumn(line) - 1;  // npos without a description
  const std::size_t end = line.find(",,", start);
  return end == std::string::npos ? std::string() : line.substr(start, end - start);
}

}  // namespace talvorik::screens
