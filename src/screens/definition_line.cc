#include "screens/definition_line.h"

namespace talvorik::screens {

namespace {

int DigitValue(char c, bool hexadecimal) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hexadecimal && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (hexadecimal && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool WrittenNumber(std::string_view text, std::int64_t* value) {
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
  // At most 32 bits, so the sign can be applied without overflow.
  const auto magnitude = static_cast<std::int64_t>(number);
  *value = negative ? -magnitude : magnitude;
  return true;
}

namespace {

// The number rule proper: false when text is not a number, otherwise the
// value in *value: the written value negated, if need be, in 32-bit two's
// complement and read by its low 16 bits as a signed integer.
bool ReadNumber(std::string_view text, std::int16_t* value) {
  std::int64_t written = 0;
  if (!WrittenNumber(text, &written)) return false;
  const auto word = static_cast<std::uint32_t>(written);
  *value = static_cast<std::int16_t>(static_cast<std::uint16_t>(word & 0xFFFFu));
  return true;
}

// The level field as a view into line, so that scanning a definition file
// copies nothing.
std::string_view LevelFieldOf(const std::string& line, const shared::MenuKind& kind) {
  const std::size_t start = static_cast<std::size_t>(kind.level_column - 1);
  if (line.size() <= start) return std::string_view();
  const std::size_t comma = line.find(',', start);
  if (comma == std::string::npos) return std::string_view();
  return std::string_view(line).substr(start, comma - start);
}

}  // namespace

std::int16_t NumberValue(std::string_view text) {
  std::int16_t value = 0;
  return ReadNumber(text, &value) ? value : std::int16_t{0};
}

bool IsNumber(std::string_view text) {
  std::int16_t value = 0;
  return ReadNumber(text, &value);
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
  if (line.size() <= 5) return 0;
  const std::size_t start = line.find_first_not_of(" .", 5);
  return start == std::string::npos ? 0 : start + 1;
}

std::string CommandDescription(const std::string& line) {
  const std::size_t column = DescriptionColumn(line);
  if (column == 0) return std::string();
  const std::size_t start = column - 1;
  const std::size_t end = line.find(",,", start);
  if (end == std::string::npos) return std::string();
  return line.substr(start, end - start);
}

}  // namespace talvorik::screens
