// What the system takes from one line of a menu definition file, and the number rule that turns a
// text into a level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/menu_kind.h"

namespace talvorik::screens {

// The longest definition line; longer lines are cut when read.
inline constexpr std::size_t kDefinitionLineLimit = 255;

// The signed 16-bit range that NumberValue yields.
inline constexpr std::int64_t kLowestNumber = -32768;
inline constexpr std::int64_t kHighestNumber = 32767;

// The number rule: optional leading spaces, at most one "+" or "-", then decimal digits or "$" and
// hexadecimal digits, and nothing else. The value is taken modulo 2^16 into a signed 16-bit
// integer; a text that is not a number gives 0.
std::int16_t NumberValue(std::string_view text);

// True when the number rule reads text as a number.
bool IsNumber(std::string_view text);

// The number as written, before the rule takes it into 16 bits: its sign applied to its digits
// ("-40000" gives -40000, "$FFFF" 65535). False when text is not a number.
bool WrittenNumber(std::string_view text, std::int64_t* value);

// The level field of a line: the text from the menu's level column up to the first "," after it;
// empty when the line is shorter than the level column or no "," follows.
std::string LevelField(const std::string& line, const shared::MenuKind& kind);

// The level of a line: the number rule on its level field; 0 without one.
std::int16_t DefinitionLevel(const std::string& line, const shared::MenuKind& kind);

// The command key: the character at column 4, or empty.
std::string CommandKey(const std::string& line);

// The description: from column 6, without its leading spaces and dots, up to the first ",,"; empty
// when no ",," follows.
std::string CommandDescription(const std::string& line);

// The column where the description begins, past its leading spaces and dots; 0 when the line holds
// nothing there.
std::size_t DescriptionColumn(const std::string& line);

}  // namespace talvorik::screens
