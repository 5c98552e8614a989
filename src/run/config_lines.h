// Where each value stands in the 28-line configuration file: the one table of the lines, so that
// what reads a value and what names its line cannot disagree.
#pragma once

#include <cstddef>
#include <string>

#include "shared/menu_block.h"
#include "shared/menu_kind.h"
#include "shared/run_config.h"
#include "shared/run_menus.h"

namespace talvorik::run {

inline constexpr std::size_t kTextCapacity = 255;
inline constexpr std::size_t kTitleCapacity = 75;
inline constexpr std::size_t kNameCapacity = 8;
inline constexpr std::size_t kCharacterCapacity = 1;

inline constexpr int kMenuDirLine = 1;
inline constexpr int kScreenDirLine = 2;

// One menu's lines: its switch, and its block (kBlockLines) from the title on.
struct MenuConfigLines {
  const shared::MenuKind* kind;
  const char* name;     // "main", "file" or "message", as messages say it
  const char* keyword;  // what the switch line must hold exactly to turn it on
  int switch_line;
  int block_line;  // the line of the title
  char shared::RunConfig::*on;
  shared::MenuBlock shared::RunConfig::*block;
};

// The three menus in the order of the run.
inline constexpr MenuConfigLines kMenuConfigLines[] = {
    {&shared::kMainMenu, "main", "MAIN", 3, 6, &shared::RunConfig::MainSwitch,
     &shared::RunConfig::MainBlock},
    {&shared::kFileMenu, "file", "FILE", 4, 13, &shared::RunConfig::FileSwitch,
     &shared::RunConfig::FileBlock},
    {&shared::kMessageMenu, "message", "MESSAGE", 5, 20, &shared::RunConfig::MessageSwitch,
     &shared::RunConfig::MessageBlock},
};

// Whether the configuration switches the menu on.
inline bool MenuIsOn(const shared::RunConfig& config, const MenuConfigLines& menu) {
  return shared::SwitchIsOn(config.*menu.on);
}

// What a line of a menu block holds.
enum class BlockValue { kTitle, kFrameStyle, kColor };

// One line of a menu block, counted from the block's title line.
struct BlockLine {
  BlockValue value;
  std::string shared::MenuBlock::*field;
  std::size_t capacity;
  const char* what;  // "title", "frame style", "title colour", ...
};

// The seven lines of a menu block, in their order.
inline constexpr BlockLine kBlockLines[] = {
    {BlockValue::kTitle, &shared::MenuBlock::title, kTitleCapacity, "title"},
    {BlockValue::kFrameStyle, &shared::MenuBlock::frame_style, kNameCapacity, "frame style"},
    {BlockValue::kColor, &shared::MenuBlock::title_color, kNameCapacity, "title colour"},
    {BlockValue::kColor, &shared::MenuBlock::frame_color, kNameCapacity, "frame colour"},
    {BlockValue::kColor, &shared::MenuBlock::text_color, kNameCapacity, "text colour"},
    {BlockValue::kColor, &shared::MenuBlock::key_color, kNameCapacity, "key colour"},
    {BlockValue::kColor, &shared::MenuBlock::bracket_color, kNameCapacity, "bracket colour"},
};

// The line number of a menu's block line.
constexpr int BlockLineOf(const MenuConfigLines& menu, std::size_t index) {
  return menu.block_line + static_cast<int>(index);
}

inline constexpr int kCheckLine = 27;
inline constexpr int kNodeTagLine = 28;
inline constexpr int kConfigLines = 28;  // later lines are never read

}  // namespace talvorik::run
