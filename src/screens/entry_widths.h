// The widths of the entry layout: the n of each form's gap(n), and the pieces around the key and
// the description.
#pragma once

#include <string_view>

namespace talvorik::screens {

// An entry's key and description together take n columns, padded by the gap, before what follows:
// the left entry ends at column 43, the right entry and the last entry alone just before column 73.
inline constexpr long kLeftEntryWidth = 30;
inline constexpr long kRightEntryWidth = 24;
inline constexpr long kAloneEntryWidth = 59;

inline constexpr std::string_view kLeftOpening = "  <";  // left column
inline constexpr std::string_view kRightOpening = "<";   // right column
inline constexpr std::string_view kKeyClosing = ">.. ";

// Columns before the left side of a framed line, and before the opening of an unframed left entry.
inline constexpr std::size_t kFramedLineIndent = 5;
inline constexpr std::size_t kUnframedLineIndent = 6;

// What finishes a line that a left entry left open, before its right side.
inline constexpr std::size_t kRightEntryColumns =
    kRightOpening.size() + kKeyClosing.size() + kRightEntryWidth;

}  // namespace talvorik::screens
