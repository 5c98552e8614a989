#include "terminal/rows_option.h"

#include <algorithm>
#include <charconv>

#include "cli/shown_bytes.h"
#include "terminal/caller_screen.h"

namespace talvorik::terminal {

// kMostTerminalRows has three digits: more, past the leading zeros, are out
// of range and never converted, so that no number overflows.
constexpr std::size_t kMostRowsDigits = 3;

std::string ReadRowsOption(std::string_view text, int* rows) {
  const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
  int value = 0;
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos &&
      digits.size() <= kMostRowsDigits)
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (value < kFewestTerminalRows || value > kMostTerminalRows)
    return "--rows takes a number of lines from " + std::to_string(kFewestTerminalRows) + " to " +
           std::to_string(kMostTerminalRows) + ", not '" + cli::Shown(std::string(text)) + "'";
  *rows = value;
  return std::string();
}

}  // namespace talvorik::terminal
