#include "board/screen_origin.h"

#include <vector>

#include "screens/definition_line.h"
#include "screens/screen_composition.h"
#include "screens/screen_style.h"

namespace talvorik::board {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The top, title and rule lines before the entries.
constexpr std::size_t kHeaderLines = 3;
// An entry as the screens show it: "<", the key, ">.. ", the description.
constexpr std::size_t kMarkLength = 6;
constexpr char kEscape = '\x1b';
// The highest level: a line of it stays hidden below it.
constexpr int kHighestLevel = 32767;

// The screen's lines, each without its CR LF; the last one may lack it.
std::vector<std::string_view> LinesOf(std::string_view screen) {
  std::vector<std::string_view> lines;
  while (!screen.empty()) {
    const std::size_t end = screen.find(kLineEnd);
    lines.push_back(screen.substr(0, end));
    if (end == std::string_view::npos) break;
    screen.remove_prefix(end + kLineEnd.size());
  }
  return lines;
}

// The line without its colour sequences (ESC "[" digits and ";" up to "m").
std::string WithoutColors(std::string_view line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == kEscape && i + 1 < line.size() && line[i + 1] == '[') {
      const std::size_t end = line.find('m', i + 2);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    text.push_back(line[i]);
  }
  return text;
}

bool IsMark(const std::string& text, std::size_t at) {
  return at + kMarkLength <= text.size() && text[at] == '<' &&
         text.compare(at + 2, kMarkLength - 2, ">.. ") == 0;
}

// The text less the blanks and frame sides that end it.
std::string WithoutGap(std::string text, char side) {
  while (!text.empty() && (text.back() == ' ' || text.back() == side || text.back() == '\0'))
    text.pop_back();
  return text;
}

// A definition line of the key and description, shown at the level.
std::string LineOf(char key, const std::string& description, const std::string& level,
                   const shared::MenuKind& kind) {
  std::string line = "   ";
  line += key;
  line += " " + description + ",,";
  const auto before_level = static_cast<std::size_t>(kind.level_column - 1);
  if (line.size() < before_level) line.resize(before_level, ' ');
  return line + level + ",";
}

}  // namespace

bool ComposedFromSomeLines(std::string_view on_disk, const shared::MenuKind& kind,
                           const shared::MenuBlock& block, const std::string& level_text,
                           bool plain) {
  const std::vector<std::string_view> lines = LinesOf(on_disk);
  if (lines.size() < kHeaderLines + 1) return false;
  const char side = screens::ResolveMenuStyle(block).frame.side;
  const std::string level = std::to_string(screens::NumberValue(level_text));
  std::vector<std::string> definitions;
  for (std::size_t i = kHeaderLines; i + 1 < lines.size(); ++i) {
    const std::string text = WithoutColors(lines[i]);
    std::vector<std::size_t> marks;
    for (std::size_t at = 0; at < text.size(); ++at)
      if (IsMark(text, at)) marks.push_back(at);
    if (marks.empty() || marks.size() > 2) return false;
    for (std::size_t k = 0; k < marks.size(); ++k) {
      const std::size_t start = marks[k] + kMarkLength;
      const std::size_t end = k + 1 < marks.size() ? marks[k + 1] : text.size();
      definitions.push_back(LineOf(text[marks[k] + 1],
                                   WithoutGap(text.substr(start, end - start), side), level, kind));
    }
  }
  // An odd entry at the end stands alone when its line is the file's last,
  // and in the left column when hidden lines follow it.
  for (const bool hidden_after : {false, true}) {
    std::vector<std::string> tried = definitions;
    if (hidden_after) {
      if (screens::NumberValue(level_text) >= kHighestLevel) break;
      tried.push_back(LineOf('~', "hidden", std::to_string(kHighestLevel), kind));
    }
    const screens::ComposedScreens composed =
        screens::ComposeScreens(kind, block, tried, level_text);
    if ((plain ? composed.plain : composed.color) == on_disk) return true;
  }
  return false;
}

}  // namespace talvorik::board
