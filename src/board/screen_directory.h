// What the screen directory holds now: the levels whose screens are there, read back from the
// screens' names, and the temporary files that stopped runs left.
#pragma once

#include <string>
#include <vector>

#include "file/replacement.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::board {

// The entries of the directory that ScreenDir puts the screens in. ScreenDir is a prefix: its
// directory part (file::DirectoryPrefix: up to its last "/", on Windows also "\" or a drive's ":")
// names the directory (none: the current one), and the rest stands before the stem in every
// screen's name.
struct ScreenDirectory {
  std::vector<std::string> paths;  // each entry as ScreenDir's directory part + name
};

// Lists the screen directory of the configuration. A directory that does not exist holds nothing;
// any other failure to list it is returned, named by the directory.
[[nodiscard]] stop::Failure ReadScreenDirectory(const shared::RunConfig& config,
                                                ScreenDirectory* directory);

// The level texts whose colour or plain screen of one of the menus the configuration switches on is
// in the directory, as screens::MakeScreenNames makes the names (the cut to 79 bytes included, so a
// cut name gives the level text it still shows). Only texts that the number rule reads as a number
// count, so that a sysop's other files beside the screens are never taken for screens. Ordered by
// level, then by text, each once.
std::vector<std::string> LevelsInUse(const shared::RunConfig& config,
                                     const ScreenDirectory& directory);

// The level texts that the screen path of the menu with stem would be written for, as LevelsInUse
// reads them.
std::vector<std::string> LevelTextsOfScreenName(const std::string& path,
                                                const std::string& screen_dir,
                                                const std::string& stem);

// How old a temporary file of another node (or of one its name does not tell) must be before it is
// taken for a leftover: far beyond any run, which takes milliseconds.
inline constexpr int kLeftoverMinutes = 60;

// A temporary file that a run, stopped while it wrote a screen, may have left behind.
struct Leftover {
  std::string path;    // the temporary file
  std::string screen;  // the screen it was to become
  file::TemporaryMaker maker;
  bool gone = false;       // its maker ran on this node and no longer runs
  bool removable = false;  // gone, or of another node and at least the bound old
};

// The temporary files in the directory of screens of any menu but those whose maker still runs on
// this node: those whose maker is gone (file::TemporaryMakerGone), and those of other nodes,
// removable once they are minutes old.
std::vector<Leftover> FindLeftovers(const shared::RunConfig& config,
                                    const ScreenDirectory& directory, int minutes);

// Who left it, for a message: "process 4242, which is gone", "process 4242 on another node, bbs2 in
// PID namespace 4026532001, younger than 60 minutes" (or "older"; "an unknown node" for a name that
// tells none).
std::string LeftBy(const Leftover& leftover, int minutes);

}  // namespace talvorik::board
