// The bands of levels over which a menu's screens stay the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/menu_kind.h"

namespace talvorik::screens {

// Levels from low to high, both included, at which a menu lists the same entries: entries in all,
// of which added (indices into the definition lines, in the file's order) are not listed in the
// band below.
struct LevelBand {
  std::int16_t low = 0;
  std::int16_t high = 0;
  std::size_t entries = 0;
  std::vector<std::size_t> added;
};

// The bands of a definition file's lines, from -32768 up to 32767 without a gap. A band begins at
// every level that a line holds, so a file with no line, or whose every line holds -32768, has a
// single band. Never fails.
std::vector<LevelBand> LevelBands(const std::vector<std::string>& lines,
                                  const shared::MenuKind& kind);

}  // namespace talvorik::screens
