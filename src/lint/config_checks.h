// The checks of the configuration file, and of the other nodes' configurations beside it.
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

// A menu's title (its length, and UTF-8 and control bytes in it), frame style and colour names.
std::vector<Finding> CheckMenuBlock(const LintedConfig& linted, const run::MenuConfigLines& menu);

// Every finding about the configuration, in the order of its lines: its text, switches and blocks,
// line 27, the directories, the names cut at 79 bytes and where a run stops (CheckRunPlaces).
std::vector<Finding> CheckConfig(const LintedConfig& linted, const LintLevel& level);

// Each line but the node tag and ScreenDir in which another node's configuration that names the
// same screen directory differs: both nodes write the same screens. Told on linted's line, with
// both values.
std::vector<Finding> CheckOtherNodes(const LintedConfig& linted,
                                     const std::vector<LintedConfig>& others);

}  // namespace talvorik::lint
