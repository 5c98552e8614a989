// The checks of a menu definition file, line by line, as the generator
// reads each line whatever the level.
#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"
#include "shared/menu_kind.h"

namespace talvorik::lint {

// Every line: a byte-order mark, lines cut at 255, blank lines, no
// description, a key out of column 4 (with the sed command that moves the
// line when sed can address it), UTF-8 and control bytes in the key and
// the description, a level field that the generator reads otherwise than
// an editor shows it (left of the level column, behind a tab, inside a
// description too long for its column), a level that is not a number or
// wraps, and the lines past a byte 26. Never fails.
std::vector<Finding> CheckDefinitionLines(const DefinitionText& text, const shared::MenuKind& kind);

// For a number text outside -32768..32767: " is outside -32768 to 32767:
// the number rule wraps it to N" (with the written value first when the
// text is hexadecimal). Empty for a number in range and for a text that
// is not a number.
std::string WrapPhrase(const std::string& number_text);

}  // namespace talvorik::lint
