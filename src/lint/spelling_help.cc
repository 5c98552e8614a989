#include "lint/spelling_help.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace talvorik::lint {

namespace {

// A keyword this long or shorter allows one typo, a longer one two.
constexpr std::size_t kShortKeywordLength = 4;
constexpr std::size_t kShortKeywordTypos = 1;
constexpr std::size_t kLongKeywordTypos = 2;

// A name that folds to a table name, or comes within a typo or two of one.
bool NearlyIs(const std::string& folded, const std::string& name) {
  const std::size_t distance = EditDistance(folded, name);
  return distance <= 2 && 2 * distance < folded.size();
}

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Folded(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  std::string folded = text.substr(begin, end - begin);
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

std::size_t EditDistance(const std::string& a, const std::string& b) {
  // Three rows of the table of distances between the prefixes of a and b: the current one, the one
  // above it and, for a swap, the one above that.
  std::vector<std::size_t> two_above(b.size() + 1);
  std::vector<std::size_t> above(b.size() + 1);
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) above[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = above[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({above[j] + 1, row[j - 1] + 1, replace});
      const bool swapped = i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1];
      if (swapped) row[j] = std::min(row[j], two_above[j - 2] + 1);
    }
    std::swap(two_above, above);
    std::swap(above, row);
  }
  return above[b.size()];
}

bool WithinKeywordTypos(const std::string& folded, const std::string& keyword) {
  const std::size_t allowed =
      keyword.size() > kShortKeywordLength ? kLongKeywordTypos : kShortKeywordTypos;
  return EditDistance(folded, keyword) <= allowed;
}

std::string NearestName(const std::string& value, const screens::NamedText* rows,
                        std::size_t count) {
  std::string folded = Folded(value);
  if (folded.starts_with("LIGHT")) folded = "LT" + folded.substr(5);
  std::string best;
  std::size_t best_distance = std::string::npos;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t distance = EditDistance(folded, rows[i].name);
    if (distance < best_distance && NearlyIs(folded, rows[i].name)) {
      best = rows[i].name;
      best_distance = distance;
    }
  }
  return best;
}

std::string NameList(const screens::NamedText* rows, std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) list += std::string(i == 0 ? "" : ", ") + rows[i].name;
  return list;
}

}  // namespace talvorik::lint
