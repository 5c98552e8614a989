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

// The screens of the level given, or of every level in the screen
// directory, composed from the lines CheckMenus read: with the check on,
// a screen that is not what a run writes is a warning (callers keep seeing
// it), and so is a missing one where the check stops; with it off, a note,
// since the next run writes it anew. Also level texts of one level, the
// check's stop at the level given (a note), the temporary files a stopped
// run left, and with user the places that user cannot write. Nothing when
// a menu could not be read (CheckMenus tells it); a screen directory that
// cannot be read is in unread.
BoardHealth CheckBoardHealth(const LintedConfig& linted, const LintLevel& level,
                             const std::vector<MenuLint>& menus, const RunUser* user);

}  // namespace talvorik::lint
