// Whether the screens on disk are what a run of talvorik writes now: each
// level's screens composed in memory by the generator's own composition,
// once per band of levels over which a menu's screens stay the same, and
// compared with the files. The refresh and the lint both judge by this.
#pragma once

#include <cstddef>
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
  kCutShort,       // a part of a screen: a prefix of the one a run writes, or
                   // a file that ends without a bottom line (of the screen's
                   // frame, or of any other style and frame colour)
  kLonger,         // what a run writes, with bytes after its bottom line (an
                   // LF or a byte 26 appended to it)
  kChangedByHand,  // a whole screen of the menu's header and bottom line
                   // that no definition lines compose: edited by hand
  kNotAFile,       // a device or FIFO, never read: written in place
  kSharedName,     // the colour and plain screens have one name (cut to 79
                   // bytes), and talvorik's file holds parts of both
};

// The judgement of the bytes of a screen file against the screen a run
// writes (wanted, which ends with its bottom line): current, longer, cut
// short or stale. A screen that ends with the bottom line of another frame
// style or colour is whole, written before the menu's style changed: stale.
ScreenState JudgeScreen(std::string_view on_disk, std::string_view wanted);

// One enabled menu: its definition lines, its bands of levels, and the
// screens composed so far, one pair per band (by the band's index).
struct ComposedMenu {
  shared::RunMenu menu;
  std::vector<std::string> lines;  // as the scan reads them, read once
  std::vector<screens::LevelBand> bands;
  std::map<std::size_t, screens::ComposedScreens> composed;
};

// The screens of every enabled menu, composed on demand.
struct Composer {
  const shared::RunConfig* config = nullptr;
  std::vector<ComposedMenu> menus;  // in the order of the run
};

// Adds a menu of the composer's configuration, with the lines of its
// definition file as the generator takes them, and finds its bands.
void AddMenu(const shared::RunMenu& menu, std::vector<std::string> lines, Composer* composer);

// Reads the definition file of every menu the configuration switches on
// and adds each (AddMenu). Fails, naming the definition file, when one
// cannot be read.
[[nodiscard]] stop::Failure StartComposer(const shared::RunConfig& config, Composer* composer);

// The two screens of menu m for the level text, composed from the lines
// StartComposer read at the first level of its band that is asked for, and
// kept for the others. Reads no file; never fails.
const screens::ComposedScreens& ScreensAt(Composer* composer, std::size_t m,
                                          const std::string& level_text);

// One screen of one level and how it stands on disk.
struct ScreenVerdict {
  std::string path;  // its name, as screens::MakeScreenNames makes it
  std::string level_text;
  const shared::MenuKind* kind = nullptr;
  bool plain = false;  // the plain screen (.BBS), not the colour screen
  ScreenState state = ScreenState::kCurrent;
  const std::string* wanted = nullptr;  // what a run writes (in the composer)
};

// The colour and plain screens of every enabled menu at the level, in the
// order a run writes them, each judged against the file at its name (a
// stale one with the menu's own header and bottom line that no definition
// lines compose is changed by hand);
// nothing is written. Fails, naming the screen, when a screen file that is
// there cannot be read.
[[nodiscard]] stop::Failure AssessLevel(Composer* composer, const std::string& level_text,
                                        std::vector<ScreenVerdict>* verdicts);

// The verdict in words, as the refresh prints it: "stale", "missing",
// "cut short", "longer than a screen", "changed by hand", "not a regular
// file", "current", "shared name".
const char* StateWords(ScreenState state);

}  // namespace talvorik::board
