// Where a run would stop before its screens are whole, found without changing anything.
#pragma once

#include <string>
#include <vector>

#include "file/file.h"
#include "lint/finding.h"
#include "lint/lint_readers.h"

namespace talvorik::lint {

// The user the logons run as (--user), whose uid and groups decide which places a run may write.
struct RunUser {
  std::string name;
  unsigned uid = 0;
  std::vector<unsigned> groups;  // its primary group first
};

// Looks the user up by name in the system's user database, with every group it belongs to. Returns
// the empty text, or why it cannot be found.
std::string LookUpRunUser(const std::string& name, RunUser* user);

// The first of the run record (check on) and the screens (without a level, their directory), in the
// order a run creates them, that cannot be created, with the report the run stops with; nothing
// when the check stops a run at the level given, or the directory does not exist.
std::vector<Finding> CheckRunPlaces(const LintedConfig& linted, const LintLevel& level);

// The places a run writes, judged by their permission bits for user: the run record and its
// directory (check on), the screen directory and, with the check off, the screens of levels; each
// with its owner and mode, the report a run as user stops with, and the chown that mends it.
std::vector<Finding> CheckUserPlaces(const LintedConfig& linted,
                                     const std::vector<std::string>& levels, const RunUser& user);

}  // namespace talvorik::lint
