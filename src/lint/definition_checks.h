// The checks of the menus' definition files: each line as the generator reads it whatever the
// level, the screens it composes, and what each menu shows at the level given; and the level
// argument itself.
#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"
#include "shared/frame_set.h"
#include "shared/layout_state.h"
#include "shared/menu_kind.h"
#include "shared/run_menus.h"

namespace talvorik::lint {

// Every line's findings whatever the level: its length, blanks, key, description, UTF-8 and control
// bytes, a level read otherwise than an editor shows it, not a number or wrapped; and lines past a
// byte 26.
std::vector<Finding> CheckDefinitionLines(const DefinitionText& text, const shared::MenuKind& kind);

// A level argument that is cut, is not a number, or wraps.
std::vector<Finding> CheckLevelArgument(const std::string& argument);

// Lays the menu out at the level the way the screen writer does, appends to *findings the entries
// that overflow their column or that there is none, and returns the note of how many entries the
// menu shows.
std::string CheckEntriesAtLevel(const DefinitionText& text, const shared::RunMenu& menu,
                                const std::string& level_text, std::vector<Finding>* findings);

// The columns an entry of this key and description takes past the room of its column (the bytes of
// an entry with no key or description), as the screen writer lays it out; 0 when it fits.
std::size_t EntryOverflow(const std::string& key, const std::string& description,
                          const shared::FrameSet& frame, const shared::LayoutState& layout);

// What the lint found in one menu's definition file.
struct MenuLint {
  shared::RunMenu menu{};
  std::string file;                // the name the generator opens
  int unread_cause = 0;            // when it could not be read: errno or kNotRegularFile
  std::vector<Finding> findings;   // in the order of its lines
  std::string note;                // with a level: how many entries the menu shows
  std::vector<std::string> lines;  // as the generator takes them
};

// Reads and checks each menu switched on, in the order of the run: its lines, its screens on a
// terminal of terminal_rows lines, and its entries at the level given. A file not read has only its
// unread_cause.
std::vector<MenuLint> CheckMenus(const LintedConfig& linted, const LintLevel& level,
                                 int terminal_rows);

}  // namespace talvorik::lint
