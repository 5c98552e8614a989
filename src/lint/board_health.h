// The health of a live board: its screens on disk against what a run of
// talvorik writes now, judged by the refresh's own comparison, with what
// each finding means for the callers and the command that mends it.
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

// With a level, the screens of that level; without one, those of every
// level whose screens are in the screen directory. With the existing-screen
// check on, each screen that is stale or cut short is a warning (callers
// keep seeing it), and so is a missing one while the check finds another
// screen of its level (no run writes it); with the check off such screens
// are notes in the words of the refresh's --check, since the next run of the
// level writes them anew. Without a level the screens of one menu, band of
// levels and state are told in one line; level texts of one level are told. The check's stop
// at a level given is a note. Each temporary file that a stopped run left
// is a warning. The screens are composed from the lines of the menus'
// definition files as CheckMenus read them (menus, in the order of the
// run); nothing is told when one could not be read or is no regular file
// (the menu checks report it). With user (--user), the places a run
// writes are judged for that user as well (CheckUserPlaces, over the same
// levels).
BoardHealth CheckBoardHealth(const LintedConfig& linted, const LintLevel& level,
                             const std::vector<MenuLint>& menus, const RunUser* user);

}  // namespace talvorik::lint
