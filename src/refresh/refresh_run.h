// One refresh: the screens of the levels asked for made what a run of talvorik writes now, or, for
// a check, told without writing anything.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/screen_directory.h"
#include "cli/tool_output.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::refresh {

struct RefreshRequest {
  std::vector<std::string> levels;  // the level texts, in order
  bool check = false;               // write nothing, only tell
  bool quiet = false;               // print no line on standard output
  // The age at which a temporary file of another node is removed.
  int leftover_minutes = board::kLeftoverMinutes;
};

struct RefreshOutcome {
  std::size_t not_current = 0;  // screens that were (or, checking, are) not current
  std::size_t written = 0;      // screens written
  std::size_t leftovers = 0;    // stopped runs' temporary files removed (checking: found)
};

// First removes (a check: names) the temporary files that stopped runs left in the screen directory
// (FindLeftovers), and names those it leaves alone since their maker on another node may still
// write them. Then compares the colour and plain screens of every enabled menu, level by level in
// the order given, with what a run writes now, and replaces all that are missing, stale or cut
// short, whole (ReplaceScreenFiles); a current screen is not touched. Prints one line per screen
// written ("screens/MAIN20.CLR: written (was stale)") or, checking, per screen not current ("...
// would be written (is stale)"), and one per temporary file found, unless quiet, on out (whose
// failure the caller tells). A file that cannot be read or written ends the refresh with its
// failure: the screens replaced before it are whole and new, every other one as it was. A screen
// whose colour and plain names are one is told on standard error and left to talvorik.
[[nodiscard]] stop::Failure RefreshScreens(const shared::RunConfig& config,
                                           const RefreshRequest& request, cli::Output* out,
                                           RefreshOutcome* outcome);

// The levels that a refresh without a level works on: those whose screens of an enabled menu are in
// the screen directory (LevelsInUse).
[[nodiscard]] stop::Failure LevelsWithScreens(const shared::RunConfig& config,
                                              std::vector<std::string>* levels);

}  // namespace talvorik::refresh
