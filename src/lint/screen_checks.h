// The screens of a menu as the caller's terminal shows them: each screen
// the generator composes fed through a terminal emulator (terminal/), and
// judged by what stands on it.
#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"
#include "terminal/caller_screen.h"

namespace talvorik::lint {

// The findings about one menu's colour screen on the terminal (80
// columns): with a level given, the screen of that level; without one, the
// screen of every band of levels (screens/level_bands.h), each finding told
// once, for the lowest band that shows it. Each names the level or band,
// and stands at the definition line of the entry it is about (the title's
// configuration line for the title line):
//  - the screen is taller than the terminal: how many lines scroll away,
//    from which level;
//  - a screen line reaches column 80 (a terminal that wraps at once adds
//    a blank line after it), or wraps onto the next line;
//  - a frame side or corner does not stand in its column, and what moved
//    it (a control byte or tab in the line's text, an odd-length title),
//    unless an entry that overflows its column moved it, which the level
//    checks tell already.
// The findings are appended to *findings. Each screen is composed by the
// generator's own composition from the lines of text, already read, and
// shown whole. Never fails.
void CheckScreensOnTerminal(const LintedConfig& linted, const LintMenu& menu,
                            const DefinitionText& text, const LintLevel& level,
                            terminal::CallerTerminal* terminal, std::vector<Finding>* findings);

}  // namespace talvorik::lint
