// The checks that depend on the security level: the level argument itself,
// and what each menu shows at that level.
#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"
#include "shared/frame_set.h"
#include "shared/layout_state.h"

namespace talvorik::lint {

// A level argument that is cut, is not a number, or wraps.
std::vector<Finding> CheckLevelArgument(const std::string& argument);

// What a menu will show at one level.
struct LevelOutcome {
  std::vector<Finding> findings;  // entries too wide, or no entry at all
  std::string note;               // how many entries the menu shows
};

// Lays the menu out at the level the way the screen writer does and tells
// which entries overflow their column and how many entries there are.
LevelOutcome CheckEntriesAtLevel(const DefinitionText& text, const LintMenu& menu,
                                 const std::string& level_text);

// The columns the entry of a definition line takes past its column's room,
// as the screen writer lays it out; 0 when it fits.
std::size_t EntryOverflow(const std::string& line, const shared::FrameSet& frame,
                          const shared::LayoutState& layout);

}  // namespace talvorik::lint
