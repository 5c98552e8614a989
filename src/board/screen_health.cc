#include "board/screen_health.h"

#include <algorithm>

#include "board/screen_file.h"
#include "screens/definition_file.h"
#include "screens/definition_line.h"
#include "screens/screen_style.h"
#include "screens/style_tables.h"

namespace talvorik::board {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kHeaderLines = 3;  // the top, title and rule lines
// An entry as a screen shows it: "<", the key, ">.. ", the description.
constexpr std::string_view kMarkEnd = ">.. ";
constexpr std::size_t kMarkLength = 2 + kMarkEnd.size();

// The last line of a screen, its line end included.
std::string_view LastLine(std::string_view screen) {
  if (screen.size() < kLineEnd.size()) return screen;
  const std::size_t end = screen.rfind(kLineEnd, screen.size() - kLineEnd.size() - 1);
  return end == std::string_view::npos ? screen : screen.substr(end + kLineEnd.size());
}

// The screen's lines, each without its line end; the last may lack one.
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

// Every bottom line that a run can end a screen with: each frame style with each frame colour (or
// one the table does not know), colour and plain.
std::vector<std::string> EveryBottomLine() {
  std::vector<std::string> lines;
  std::vector<std::string> colors{""};
  for (const screens::NamedText& color : screens::kColorTable) colors.push_back(color.name);
  for (const screens::NamedText& style : screens::kFrameStyleTable)
    for (const std::string& color : colors) {
      shared::MenuBlock block;
      block.frame_style = style.name;
      block.frame_color = color;
      const screens::MenuStyle resolved = screens::ResolveMenuStyle(block);
      lines.push_back(screens::BottomLine(resolved.frame, resolved.colors));
      lines.push_back(screens::BottomLine(resolved.frame, screens::PlainColors()));
    }
  return lines;
}

bool EndsWithABottomLine(std::string_view screen) {
  static const std::vector<std::string> kBottomLines = EveryBottomLine();
  return std::any_of(kBottomLines.begin(), kBottomLines.end(),
                     [&](const std::string& line) { return screen.ends_with(line); });
}

// The line without its colour sequences (ESC "[" up to "m").
std::string WithoutColors(std::string_view line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const std::size_t end = line.substr(i, 2) == "\x1b[" ? line.find('m', i) : line.npos;
    if (end == line.npos)
      text += line[i];
    else
      i = end;
  }
  return text;
}

// A definition line of the key and description, shown from the level on.
std::string DefinitionLine(char key, std::string_view description, const std::string& level,
                           const shared::MenuKind& kind) {
  std::string line = std::string("   ") + key + " " + std::string(description) + ",,";
  line.resize(std::max(line.size(), static_cast<std::size_t>(kind.level_column - 1)), ' ');
  return line + level + ",";
}

// The definition lines of the entries on a screen's lines between header and bottom line, each
// description less the gap's blanks and frame side, shown from the level on; false when a line
// holds no entry or more than two. A description that ends in blanks or holds "<K>.. " does not
// read back.
bool ReadBackLines(const std::vector<std::string_view>& lines, char side, const std::string& level,
                   const shared::MenuKind& kind, std::vector<std::string>* definitions) {
  for (std::size_t i = kHeaderLines; i + 1 < lines.size(); ++i) {
    const std::string text = WithoutColors(lines[i]);
    std::vector<std::size_t> marks;
    for (std::size_t at = 0; at + kMarkLength <= text.size(); ++at)
      if (text[at] == '<' && text.compare(at + 2, kMarkEnd.size(), kMarkEnd) == 0)
        marks.push_back(at);
    if (marks.empty() || marks.size() > 2) return false;
    marks.push_back(text.size());
    for (std::size_t k = 0; k + 1 < marks.size(); ++k) {
      std::string_view description(text.data() + marks[k] + kMarkLength,
                                   marks[k + 1] - marks[k] - kMarkLength);
      while (!description.empty() && (description.back() == ' ' || description.back() == side ||
                                      description.back() == '\0'))
        description.remove_suffix(1);
      definitions->push_back(DefinitionLine(text[marks[k] + 1], description, level, kind));
    }
  }
  return true;
}

// Whether a stale screen with the menu's header and bottom line is one that no definition lines
// compose: not those read back from its entries, with an odd last entry either the file's last line
// or followed by hidden ones.
bool ChangedByHand(std::string_view on_disk, const ScreenVerdict& verdict,
                   const shared::MenuBlock& block) {
  const std::vector<std::string_view> lines = LinesOf(on_disk);
  const std::vector<std::string_view> wanted = LinesOf(*verdict.wanted);
  if (lines.size() <= kHeaderLines ||
      !std::equal(lines.begin(), lines.begin() + kHeaderLines, wanted.begin()) ||
      !on_disk.ends_with(LastLine(*verdict.wanted)))
    return false;
  const std::int16_t level = screens::NumberValue(verdict.level_text);
  std::vector<std::string> definitions;
  if (!ReadBackLines(lines, screens::ResolveMenuStyle(block).frame.side, std::to_string(level),
                     *verdict.kind, &definitions))
    return true;
  const auto composes = [&] {
    const screens::ComposedScreens composed =
        screens::ComposeScreens(*verdict.kind, block, definitions, verdict.level_text);
    return (verdict.plain ? composed.plain : composed.color) == on_disk;
  };
  if (composes()) return false;
  if (level >= screens::kHighestNumber) return true;
  definitions.push_back(
      DefinitionLine('~', "hidden", std::to_string(screens::kHighestNumber), *verdict.kind));
  return !composes();
}

// Sets the verdict's state by the file at its name; fails when it cannot be read.
stop::Failure JudgeFile(const shared::MenuBlock& block, ScreenVerdict* verdict) {
  const ScreenFileKind kind = KindOfScreenFile(verdict->path);
  if (kind != ScreenFileKind::kRegular) {
    verdict->state =
        kind == ScreenFileKind::kOther ? ScreenState::kNotAFile : ScreenState::kMissing;
    return stop::NoFailure();
  }
  std::string bytes;
  if (stop::Failure failure = ReadScreenFile(verdict->path, &bytes); !failure.ok()) return failure;
  verdict->state = JudgeScreen(bytes, *verdict->wanted);
  if (verdict->state == ScreenState::kStale && ChangedByHand(bytes, *verdict, block))
    verdict->state = ScreenState::kChangedByHand;
  return stop::NoFailure();
}

// The menu's screens at the level, composed at the first level of its band that is asked for and
// kept for the others.
const screens::ComposedScreens& ScreensAt(ComposedMenu* menu, const std::string& level_text) {
  const std::int16_t level = screens::NumberValue(level_text);
  const auto band =
      std::partition_point(menu->bands.begin(), menu->bands.end(),
                           [&](const screens::LevelBand& b) { return b.high < level; });
  auto [found, fresh] = menu->composed.try_emplace(band->low);
  if (fresh)
    found->second =
        screens::ComposeScreens(*menu->menu.kind, *menu->menu.block, menu->lines, level_text);
  return found->second;
}

}  // namespace

ScreenState JudgeScreen(std::string_view on_disk, std::string_view wanted) {
  if (on_disk == wanted) return ScreenState::kCurrent;
  if (on_disk.starts_with(wanted)) return ScreenState::kLonger;
  if (wanted.starts_with(on_disk)) return ScreenState::kCutShort;
  if (on_disk.ends_with(LastLine(wanted)) || EndsWithABottomLine(on_disk))
    return ScreenState::kStale;
  return ScreenState::kCutShort;
}

void AddMenu(const shared::RunMenu& menu, std::vector<std::string> lines, Composer* composer) {
  std::vector<screens::LevelBand> bands = screens::LevelBands(lines, *menu.kind);
  composer->menus.push_back(ComposedMenu{menu, std::move(lines), std::move(bands), {}});
}

stop::Failure StartComposer(const shared::RunConfig& config, Composer* composer) {
  *composer = Composer{&config, {}};
  for (const shared::RunMenu& menu : shared::MenusOfRun(config)) {
    std::vector<std::string> lines;
    if (stop::Failure failure = screens::ReadDefinitionLines(*menu.kind, config.MenuDir, &lines);
        !failure.ok())
      return failure;
    AddMenu(menu, std::move(lines), composer);
  }
  return stop::NoFailure();
}

stop::Failure AssessLevel(Composer* composer, const std::string& level_text,
                          std::vector<ScreenVerdict>* verdicts) {
  for (ComposedMenu& menu : composer->menus) {
    const shared::MenuKind& kind = *menu.menu.kind;
    const screens::ComposedScreens& screens = ScreensAt(&menu, level_text);
    const screens::ScreenNames names =
        screens::MakeScreenNames(composer->config->ScreenDir, kind.stem, level_text);
    if (names.color == names.plain) {
      verdicts->push_back(
          {names.color, level_text, &kind, false, ScreenState::kSharedName, &screens.color});
      continue;
    }
    for (const bool plain : {false, true}) {
      ScreenVerdict verdict{
          plain ? names.plain : names.color,      level_text, &kind, plain, ScreenState::kCurrent,
          plain ? &screens.plain : &screens.color};
      if (stop::Failure failure = JudgeFile(*menu.menu.block, &verdict); !failure.ok())
        return failure;
      verdicts->push_back(std::move(verdict));
    }
  }
  return stop::NoFailure();
}

const char* StateWords(ScreenState state) {
  // In the order of ScreenState.
  static constexpr const char* kWords[] = {"current",
                                           "missing",
                                           "stale",
                                           "cut short",
                                           "longer than a screen",
                                           "changed by hand",
                                           "not a regular file",
                                           "shared name"};
  return kWords[static_cast<std::size_t>(state)];
}

}  // namespace talvorik::board
