// The checks of the menus' definition files: each line as the generator
// reads it whatever the level, the screens it composes, and what each menu
// shows at the level given.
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

// What the lint found in one menu's definition file.
struct MenuLint {
  std::string file;                // the name the generator opens
  int unread_cause = 0;            // when it could not be read: errno or kNotRegularFile
  std::vector<Finding> findings;   // in the order of its lines
  std::string note;                // with a level: how many entries the menu shows
  std::vector<std::string> lines;  // as the generator takes them
};

// Reads the definition file of every menu switched on, in the order of the
// run, and checks it: its lines (CheckDefinitionLines), its screens on a
// callers' terminal of terminal_rows lines (CheckScreensOnTerminal) and,
// with a level, its entries at that level (CheckEntriesAtLevel). A file
// that cannot be read is told by its unread_cause alone.
std::vector<MenuLint> CheckMenus(const LintedConfig& linted, const LintLevel& level,
                                 int terminal_rows);

}  // namespace talvorik::lint
