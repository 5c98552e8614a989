#include "screens/level_bands.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "screens/definition_line.h"

namespace talvorik::screens {

namespace {

constexpr std::int16_t kLowestLevel = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t kHighestLevel = std::numeric_limits<std::int16_t>::max();

}  // namespace

std::vector<LevelBand> LevelBands(const std::vector<std::string>& lines,
                                  const shared::MenuKind& kind) {
  std::vector<std::int16_t> levels;
  levels.reserve(lines.size());
  for (const std::string& line : lines) levels.push_back(DefinitionLevel(line, kind));
  // A line is listed from its own level up: order the lines by level, the
  // lines of one level in the file's order.
  std::vector<std::size_t> order(lines.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return levels[a] < levels[b]; });

  std::vector<LevelBand> bands;
  LevelBand band;
  band.low = kLowestLevel;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::int16_t level = levels[order[i]];
    if (level != band.low) {
      band.high = static_cast<std::int16_t>(level - 1);
      bands.push_back(band);
      band = LevelBand{level, 0, band.entries, {}};
    }
    band.added.push_back(order[i]);
    ++band.entries;
  }
  band.high = kHighestLevel;
  bands.push_back(band);
  return bands;
}

}  // namespace talvorik::screens
