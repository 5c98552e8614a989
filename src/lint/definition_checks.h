// The checks of a menu definition file, line by line, as the generator
// reads each line whatever the level.
#pragma once

#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"
#include "shared/menu_kind.h"

// Every line: blank lines, no description, a level that is not a number, a
// message-menu level one column early, lines cut at 255, lone LF line ends.
std::vector<Finding> CheckDefinitionLines(const DefinitionText& text,
                                          const MenuKind& kind);
