#include "screens/level_bands.h"

#include <algorithm>
#include <numeric>

#include "screens/definition_line.h"

namespace talvorik::screens {

std::vector<LevelBand> LevelBands(const std::vector<std::string>& lines,
                                  const shared::MenuKind& kind) {
  std::vector<std::int16_t> levels;
  levels.reserve(lines.size());
  for (const std::string& line : lines) levels.push_back(DefinitionLevel(line, kind));
  // A line is listed from its own level up: order the lines by level, the lines of one level in the
  // file's order.
  std::vector<std::size_t> order(lines.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return levels[a] < levels[b]; });

  std::vector<LevelBand> bands;
  LevelBand band{kLowestNumber, kHighestNumber, 0, {}};
  for (const std::size_t line : order) {
    const std::int16_t level = levels[line];
    if (level != band.low) {
      band.high = static_cast<std::int16_t>(level - 1);
      bands.push_back(band);
      band = LevelBand{level, kHighestNumber, band.entries, {}};
    }
    band.added.push_back(line);
    ++band.entries;
  }
  bands.push_back(band);
  return bands;
}

}  // namespace talvorik::screens
