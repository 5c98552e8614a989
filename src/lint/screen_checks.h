// A menu's screens judged by what a terminal emulator shows of them.
#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"
#include "shared/run_menus.h"
#include "terminal/caller_screen.h"

namespace talvorik::lint {

// Appends to *findings what one menu's colour screen shows on the terminal, at the level given or
// else at every band of levels (each finding once, for the lowest band): lines that scroll away,
// reach column 80 or wrap, and frame glyphs out of their column with what moved them. Never fails.
void CheckScreensOnTerminal(const LintedConfig& linted, const shared::RunMenu& menu,
                            const DefinitionText& text, const LintLevel& level,
                            terminal::CallerTerminal* terminal, std::vector<Finding>* findings);

}  // namespace talvorik::lint
