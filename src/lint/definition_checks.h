// The checks of a menu definition file, line by line, as the generator
// reads each line whatever the level.
#pragma once

#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"
#include "shared/menu_kind.h"

namespace talvorik::lint {

// Every line: lone LF line ends, lines cut at 255, blank lines, no
// description, UTF-8 and control bytes in the key and the description, a
// level field written left of the level column, a level that is not a
// number or wraps.
std::vector<Finding> CheckDefinitionLines(const DefinitionText& text, const shared::MenuKind& kind);

}  // namespace talvorik::lint
