// Several nodes of one board, each with a configuration of its own, that
// name one screen directory: they write the same screens, so a line in
// which their configurations differ makes the screens whatever the node
// that wrote them last gives. Only the node tag is each node's own.
#pragma once

#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"

namespace talvorik::lint {

// For each of the others that names the same screen directory as linted
// (the same ScreenDir, or a directory the system says is the same one),
// every line but the node tag's and ScreenDir's that it holds otherwise: a finding on that
// line of linted, naming the other file and both values.
std::vector<Finding> CheckOtherNodes(const LintedConfig& linted,
                                     const std::vector<LintedConfig>& others);

}  // namespace talvorik::lint
