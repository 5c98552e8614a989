// Where a run would stop before its screens are whole, found without
// creating or changing anything: as the lint's own user, and as the user
// the logons run as.
#pragma once

#include <string>
#include <vector>

#include "file/file.h"
#include "lint/finding.h"
#include "lint/lint_readers.h"

namespace talvorik::lint {

// The user the logons run as, for --user: the lint runs as the sysop (often
// root), the board's runs as another user, whose uid and groups decide
// which places a run may write.
struct RunUser {
  std::string name;
  unsigned uid = 0;
  std::vector<unsigned> groups;  // its primary group first
};

// Looks the user up by name in the system's user database, with every
// group it belongs to. Returns the empty text, or why it cannot be found.
std::string LookUpRunUser(const std::string& name, RunUser* user);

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
