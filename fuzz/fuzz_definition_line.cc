// The definition-line functions and the number rule over arbitrary lines.
// The whole input is one text for the number rule and, cut to the longest
// line the scan reads, one definition line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "screens/definition_line.h"
#include "shared/menu_kind.h"

using namespace talvorik::shared;
using namespace talvorik::screens;

namespace {

using fuzz::Require;

int Digit(char c, unsigned base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Reading {
  bool is_number = false;
  std::int16_t value = 0;  // 0 when the text is not a number
};

// The number rule, step by step: spaces, at most one sign, "$" for
// hexadecimal, then only digits of that base, at least one. The unsigned
// value must stay below 2^31 (decimal) or 2^32 (hexadecimal); it only grows
// digit by digit, so the first time it reaches the limit decides. The sign
// negates in 32 bits and the result is the low 16 bits, signed.
Reading ReferenceNumber(std::string_view text) {
  const Reading not_a_number;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return not_a_number;
  bool minus = false;
  if (text[i] == '+' || text[i] == '-') {
    minus = text[i] == '-';
    if (++i == text.size()) return not_a_number;
  }
  unsigned base = 10;
  if (text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return not_a_number;
  const std::uint64_t limit = base == 10 ? std::uint64_t{1} << 31
                                         : std::uint64_t{1} << 32;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = Digit(text[i], base);
    if (digit < 0) return not_a_number;
    value = value * base + static_cast<unsigned>(digit);
    if (value >= limit) return not_a_number;
  }
  std::uint32_t word = static_cast<std::uint32_t>(value);
  if (minus) word = ~word + 1u;
  const long low = static_cast<long>(word % 65536u);
  return {true, static_cast<std::int16_t>(low >= 32768 ? low - 65536 : low)};
}

// The model must itself give the rows that define the rule.
void CheckReferenceModel() {
  static bool checked = false;
  if (checked) return;
  checked = true;
  const struct {
    const char* text;
    bool is_number;
    int value;
  } rows[] = {
      {"12", true, 12},          {"  12", true, 12},
      {"-$10", true, -16},       {"$FFFF", true, -1},
      {"32768", true, -32768},   {"65536", true, 0},
      {"2147483647", true, -1},  {"-32769", true, 32767},
      {"$000000001", true, 1},   {"$FFFFFFFF", true, -1},
      {"2147483648", false, 0},  {"$100000000", false, 0},
      {"12 ", false, 0},         {"- 1", false, 0},
      {"$-10", false, 0},        {"\t12", false, 0},
      {"+", false, 0},           {"$", false, 0},
  };
  for (const auto& row : rows) {
    const Reading reading = ReferenceNumber(row.text);
    Require(reading.is_number == row.is_number && reading.value == row.value,
            std::string("reference model wrong for \"") + row.text + "\"");
  }
}

// The level field of a line: from the level column to the first "," after
// it; empty when either is missing.
std::string ModelLevelField(const std::string& line, int level_column) {
  const std::size_t start = static_cast<std::size_t>(level_column - 1);
  if (line.size() <= start) return std::string();
  const std::size_t comma = line.find(',', start);
  if (comma == std::string::npos) return std::string();
  return line.substr(start, comma - start);
}

void CheckNumber(const std::string& text) {
  const Reading reading = ReferenceNumber(text);
  Require(NumberValue(text) == reading.value,
          "NumberValue differs from the number rule");
  Require(IsNumber(text) == reading.is_number,
          "IsNumber differs from the number rule");
}

void CheckLine(const std::string& line, bool within_line_limit) {
  const std::string key = CommandKey(line);
  Require(key.size() <= 1, "key longer than one byte");
  Require(key == (line.size() >= 4 ? line.substr(3, 1) : std::string()),
          "key is not column 4");

  const std::string description = CommandDescription(line);
  if (within_line_limit)
    Require(description.size() <= 250, "description longer than 250 bytes");
  Require(description.find(",,") == std::string::npos,
          "description holds \",,\"");
  if (!description.empty()) {
    Require(description[0] != ' ' && description[0] != '.',
            "description begins with a space or a dot");
    const std::size_t at = line.find(description + ",,", 5);
    Require(at != std::string::npos, "description is not followed by \",,\"");
    Require(line.find_first_not_of(" .", 5) == at,
            "description does not begin after the leading spaces and dots");
  }

  for (const MenuKind* kind : {&kMainMenu, &kFileMenu, &kMessageMenu}) {
    const std::string field = ModelLevelField(line, kind->level_column);
    Require(LevelField(line, *kind) == field,
            std::string("level field of a ") + kind->stem + " line");
    Require(DefinitionLevel(line, *kind) == NumberValue(field),
            std::string("level of a ") + kind->stem +
                " line is not the number of its field");
    CheckNumber(field);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  CheckReferenceModel();
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckNumber(text);
  CheckLine(text.substr(0, kDefinitionLineLimit), true);
  if (text.size() > kDefinitionLineLimit) CheckLine(text, false);
  return 0;
}
