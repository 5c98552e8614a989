#include "board/screen_health.h"

#include <algorithm>

#include "board/screen_file.h"
#include "board/screen_origin.h"
#include "file/file.h"
#include "screens/definition_file.h"
#include "screens/definition_line.h"
#include "screens/screen_composition.h"
#include "screens/screen_style.h"
#include "screens/style_tables.h"

namespace talvorik::board {

namespace {

// The last line of a screen, its line end included.
std::string_view LastLine(std::string_view screen) {
  if (screen.size() < 2) return screen;
  const std::size_t end = screen.rfind("\r\n", screen.size() - 3);
  return end == std::string_view::npos ? screen : screen.substr(end + 2);
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The index of the band that holds level.
std::size_t BandOf(const std::vector<screens::LevelBand>& bands, std::int16_t level) {
  const auto after = std::upper_bound(
      bands.begin(), bands.end(), level,
      [](std::int16_t value, const screens::LevelBand& band) { return value < band.low; });
  return static_cast<std::size_t>(after - bands.begin()) - 1;
}

// The first lines of a screen up to the entries, their line ends with them.
std::string_view HeaderOf(std::string_view screen) {
  constexpr std::size_t kHeaderLines = 3;
  std::size_t end = 0;
  for (std::size_t i = 0; i < kHeaderLines && end != std::string_view::npos; ++i) {
    end = screen.find("\r\n", end);
    if (end != std::string_view::npos) end += 2;
  }
  return end == std::string_view::npos ? screen : screen.substr(0, end);
}

// A stale screen with the header and bottom line that the menu's block
// gives, whose entries no definition lines compose: changed by hand.
bool ChangedByHand(std::string_view on_disk, const ScreenVerdict& verdict,
                   const shared::MenuBlock& block) {
  const std::string_view wanted = *verdict.wanted;
  if (HeaderOf(on_disk) != HeaderOf(wanted) || !EndsWith(on_disk, LastLine(wanted))) return false;
  return !ComposedFromSomeLines(on_disk, *verdict.kind, block, verdict.level_text, verdict.plain);
}

// The state of the verdict's file against what a run writes; *failure when
// it cannot be read.
ScreenState StateOnDisk(const ScreenVerdict& verdict, const shared::MenuBlock& block,
                        stop::Failure* failure) {
  const std::string& path = verdict.path;
  const std::string& wanted = *verdict.wanted;
  switch (KindOfScreenFile(path)) {
    case ScreenFileKind::kNone:
    case ScreenFileKind::kDirectory:
      return ScreenState::kMissing;
    case ScreenFileKind::kOther:
      return ScreenState::kNotAFile;
    case ScreenFileKind::kRegular:
      break;
  }
  std::string bytes;
  *failure = ReadScreenFile(path, &bytes);
  if (!failure->ok()) return ScreenState::kMissing;
  const ScreenState state = JudgeScreen(bytes, wanted);
  if (state == ScreenState::kStale && ChangedByHand(bytes, verdict, block))
    return ScreenState::kChangedByHand;
  return state;
}

// Every bottom line that a run can end a screen with: each frame style
// with each frame colour (or none that the table knows), on the colour
// screen and on the plain one, by the generator's own rules.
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

// Whether the screen ends with a bottom line that a run writes, with any
// frame style and frame colour: a whole screen, though perhaps one from
// before the menu's style changed.
bool EndsWithABottomLine(std::string_view screen) {
  static const std::vector<std::string> kBottomLines = EveryBottomLine();
  return std::any_of(kBottomLines.begin(), kBottomLines.end(),
                     [&](const std::string& line) { return EndsWith(screen, line); });
}

}  // namespace

ScreenState JudgeScreen(std::string_view on_disk, std::string_view wanted) {
  if (on_disk == wanted) return ScreenState::kCurrent;
  if (on_disk.size() > wanted.size() && on_disk.compare(0, wanted.size(), wanted) == 0)
    return ScreenState::kLonger;
  const bool prefix =
      on_disk.size() < wanted.size() && wanted.compare(0, on_disk.size(), on_disk) == 0;
  if (prefix) return ScreenState::kCutShort;
  if (EndsWith(on_disk, LastLine(wanted)) || EndsWithABottomLine(on_disk))
    return ScreenState::kStale;
  return ScreenState::kCutShort;
}

void AddMenu(const shared::RunMenu& menu, std::vector<std::string> lines, Composer* composer) {
  std::vector<screens::LevelBand> bands = screens::LevelBands(lines, *menu.kind);
  composer->menus.push_back(ComposedMenu{menu, std::move(lines), std::move(bands), {}});
}

stop::Failure StartComposer(const shared::RunConfig& config, Composer* composer) {
  composer->config = &config;
  composer->menus.clear();
  for (const shared::RunMenu& menu : shared::MenusOfRun(config)) {
    std::vector<std::string> lines;
    if (stop::Failure failure = screens::ReadDefinitionLines(*menu.kind, config.MenuDir, &lines);
        !failure.ok())
      return failure;
    AddMenu(menu, std::move(lines), composer);
  }
  return stop::NoFailure();
}

const screens::ComposedScreens& ScreensAt(Composer* composer, std::size_t m,
                                          const std::string& level_text) {
  ComposedMenu& menu = composer->menus[m];
  const std::size_t band = BandOf(menu.bands, screens::NumberValue(level_text));
  auto found = menu.composed.find(band);
  if (found == menu.composed.end())
    found = menu.composed
                .emplace(band, screens::ComposeScreens(*menu.menu.kind, *menu.menu.block,
                                                       menu.lines, level_text))
                .first;
  return found->second;
}

stop::Failure AssessLevel(Composer* composer, const std::string& level_text,
                          std::vector<ScreenVerdict>* verdicts) {
  for (std::size_t m = 0; m < composer->menus.size(); ++m) {
    const shared::MenuKind& kind = *composer->menus[m].menu.kind;
    const screens::ComposedScreens& screens = ScreensAt(composer, m, level_text);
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
      stop::Failure failure;
      verdict.state = StateOnDisk(verdict, *composer->menus[m].menu.block, &failure);
      if (!failure.ok()) return failure;
      verdicts->push_back(std::move(verdict));
    }
  }
  return stop::NoFailure();
}

const char* StateWords(ScreenState state) {
  switch (state) {
    case ScreenState::kCurrent:
      return "current";
    case ScreenState::kMissing:
      return "missing";
    case ScreenState::kStale:
      return "stale";
    case ScreenState::kCutShort:
      return "cut short";
    case ScreenState::kLonger:
      return "longer than a screen";
    case ScreenState::kChangedByHand:
      return "changed by hand";
    case ScreenState::kNotAFile:
      return "not a regular file";
    case ScreenState::kSharedName:
      return "shared name";
  }
  return "";
}

}  // namespace talvorik::board
