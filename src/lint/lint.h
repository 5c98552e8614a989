// talvorik-lint: what the generator will silently do with a configuration
// and its menu definition files, told before it happens. Every check reads
// the files with the generator's own readers and judges them by the
// generator's own rules; nothing here writes a file.
//
// This is what the lint's main calls: the steps of one lint run in their
// order, and the lines it prints (lint/finding.h).
#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"

namespace talvorik::lint {

// What the lint found in one menu's definition file.
struct MenuLint {
  std::string file;                // the name the generator opens
  int unread_cause = 0;            // when it could not be read: errno or kNotRegularFile
  std::vector<Finding> findings;   // in the order of its lines
  std::string note;                // with a level: how many entries the menu shows
  std::vector<std::string> lines;  // as the generator takes them
};

// Reads and checks the definition file of every menu that the configuration
// switches on, in the order of the run; judges its screens on a callers'
// terminal of terminal_rows lines (terminal::kFewestTerminalRows to
// terminal::kMostTerminalRows); with a level also lays each menu out at
// that level.
std::vector<MenuLint> CheckMenus(const LintedConfig& linted, const LintLevel& level,
                                 int terminal_rows);

}  // namespace talvorik::lint
