// The checks of the configuration file, and of the other nodes'
// configurations beside it.
#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"

namespace talvorik::lint {

// The configuration file's own name: longer than 79 bytes it is cut.
std::vector<Finding> CheckConfigName(const std::string& file_name);

// Lines 3 to 5 that nearly hold their keyword, and no menu switched on.
std::vector<Finding> CheckMenuSwitches(const LintedConfig& linted);

// A menu's title (its length, and UTF-8 and control bytes in it), frame
// style and colour names.
std::vector<Finding> CheckMenuBlock(const LintedConfig& linted, const LintMenu& menu);

// Every check of the configuration file, in the order of its lines: its
// text (a byte-order mark, a byte 26 before line 28, fewer than 28 lines,
// lone LFs), the switches and blocks as above, line 27 that looks like a
// yes but leaves the check off, the directories (missing, without their
// "/", a ScreenDir with ";"), file names cut at 79 bytes, and where a run
// stops (CheckRunPlaces).
std::vector<Finding> CheckConfig(const LintedConfig& linted, const LintLevel& level);

// Several nodes of one board that name one screen directory write the same
// screens, so a line in which their configurations differ makes them
// whatever the node that wrote them last gives. For each of the others that
// names the same screen directory as linted (the same ScreenDir, or a
// directory the system says is the same one), every line but the node
// tag's and ScreenDir's that it holds otherwise: a finding on that line of
// linted, naming the other file and both values.
std::vector<Finding> CheckOtherNodes(const LintedConfig& linted,
                                     const std::vector<LintedConfig>& others);

}  // namespace talvorik::lint
