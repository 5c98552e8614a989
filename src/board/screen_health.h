// Whether the screens on disk are what a run of talvorik writes now: each menu's screens composed
// in memory by the generator's own composition, once per band of levels, and compared with the
// files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "screens/level_bands.h"
#include "screens/screen_composition.h"
#include "shared/menu_kind.h"
#include "shared/run_config.h"
#include "shared/run_menus.h"
#include "stop/failure.h"

namespace talvorik::board {

// How a screen on disk compares with what a run writes now.
enum class ScreenState {
  kCurrent,        // byte for byte what a run writes
  kMissing,        // no file at its name (or a directory, where none can be)
  kStale,          // a whole screen, but not the one a run writes now
  kCutShort,       // a prefix of what a run writes, or a file that ends
                   // without a bottom line of any frame style and colour
  kLonger,         // what a run writes, with bytes after its bottom line
  kChangedByHand,  // stale, with the menu's header and bottom line, but no
                   // definition lines compose it
  kNotAFile,       // a device or FIFO, never read: written in place
  kSharedName,     // the colour and plain screens have one name (cut to 79
                   // bytes), and talvorik's file holds parts of both
};

// The bytes of a screen file judged against wanted, the screen a run writes: current, longer, cut
// short or stale. One that ends with the bottom line of any frame style or colour is whole, from
// before the menu's style changed: stale. Never fails.
ScreenState JudgeScreen(std::string_view on_disk, std::string_view wanted);

// One enabled menu: its definition lines, its bands of levels, and the screens composed so far, by
// the lowest level of their band.
struct ComposedMenu {
  shared::RunMenu menu;
  std::vector<std::string> lines;  // as the generator reads them
  std::vector<screens::LevelBand> bands;
  std::map<std::int16_t, screens::ComposedScreens> composed;
};

// The screens of every enabled menu, composed on demand.
struct Composer {
  const shared::RunConfig* config = nullptr;
  std::vector<ComposedMenu> menus;  // in the order of the run
};

// Adds a menu of the composer's configuration with the lines of its definition file, and finds its
// bands. Never fails.
void AddMenu(const shared::RunMenu& menu, std::vector<std::string> lines, Composer* composer);

// Starts the composer with every menu the configuration switches on (AddMenu). Fails, naming the
// definition file, when one cannot be read.
[[nodiscard]] stop::Failure StartComposer(const shared::RunConfig& config, Composer* composer);

// One screen of one level and how it stands on disk.
struct ScreenVerdict {
  std::string path;  // its name, as screens::MakeScreenNames makes it
  std::string level_text;
  const shared::MenuKind* kind = nullptr;
  bool plain = false;  // the plain screen (.BBS), not the colour screen
  ScreenState state = ScreenState::kCurrent;
  const std::string* wanted = nullptr;  // what a run writes (in the composer)
};

// Appends the verdicts on the colour and plain screens of every menu at the level, in the order a
// run writes them; writes nothing. Fails, naming the screen, when a screen file that is there
// cannot be read.
[[nodiscard]] stop::Failure AssessLevel(Composer* composer, const std::string& level_text,
                                        std::vector<ScreenVerdict>* verdicts);

// The state in words: "stale", "missing", "cut short", "longer than a screen", "changed by hand",
// "not a regular file", "current", "shared name".
const char* StateWords(ScreenState state);

}  // namespace talvorik::board
