// Where a run would stop before its screens are whole: the existing-screen
// check that finds a colour screen of the level, and the first file that
// the run could not create. Found without creating or changing anything.
#pragma once

#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"
#include "lint/run_user.h"

namespace talvorik::lint {

// With the level given and the check on, a colour screen that the check
// finds ends a run with these arguments before it writes anything: nothing
// then (the health check tells of that stop and of the level's screens).
// Otherwise the first of the run record (check on) and the screens of the
// menus switched on, in the order the run creates them, that cannot be
// created, with the failure report the run would stop with. Without a
// level the screens' directory is probed instead of their names; a
// directory that does not exist is left to CheckDirectories.
std::vector<Finding> CheckRunPlaces(const LintedConfig& linted, const LintLevel& level);

// The places a run writes judged by the permission bits, owner and group
// of each for the user the logons run as: the run record and its directory
// (the check on), the screen directory, and, with the check off (every run
// then writes its level's screens), each screen of levels (the level given,
// or those in use) that stands there. Each place the user cannot write is
// told with its owner and mode, the failure report a run as that user stops
// with, and the chown command that mends it.
std::vector<Finding> CheckUserPlaces(const LintedConfig& linted,
                                     const std::vector<std::string>& levels, const RunUser& user);

}  // namespace talvorik::lint
