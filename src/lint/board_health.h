// A live board's screens against what a run writes now, judged by the refresh's comparison, with
// what it means for callers and what mends it.
#pragma once

#include <string>
#include <vector>

#include "lint/definition_checks.h"
#include "lint/finding.h"
#include "lint/lint_readers.h"
#include "lint/run_places.h"

namespace talvorik::lint {

// What the lint tells of the screens on disk.
struct BoardHealth {
  std::vector<Finding> notes;     // told without warning ("FILE:LINE: note: ...")
  std::vector<Finding> findings;  // warnings, screen by screen
  struct Unread {
    std::string file;
    int cause = 0;  // errno value
  };
  std::vector<Unread> unread;  // screen files or the screen directory
};

// The screens of the level given, or of every level on disk: wrong ones are warnings with the check
// on, else notes; also missing screens the check stops at, level texts of one level, leftovers, and
// user's places. Nothing when a menu was not read; an unreadable screen directory goes to unread.
BoardHealth CheckBoardHealth(const LintedConfig& linted, const LintLevel& level,
                             const std::vector<MenuLint>& menus, const RunUser* user);

}  // namespace talvorik::lint
