// Level fields that the generator reads otherwise than the sysop wrote
// them: written left of the menu's level column, or outside the range of
// the number rule, which wraps them.
#pragma once

#include <string>

#include "shared/menu_kind.h"

namespace talvorik::lint {

// A level field that begins left of the menu's level column and runs into
// it or ends just before it, so that the generator reads a different level
// than the one written: the message naming both and whom the entry is
// wrongly shown or hidden from. Empty for a line whose level is read as
// written.
std::string MisalignedLevelMessage(const std::string& line, const shared::MenuKind& kind);

// A tab left of the menu's level column that makes the generator read
// another level than an editor shows: the generator counts a tab as one
// column, an editor moves it on to the next tab stop (every 8 columns), so
// the level that the editor shows in the level column is not where the
// generator reads it. The message names the tab, its column, both levels,
// whom the entry is shown to, and the mend. Empty when there is no such tab
// or both read the same level.
std::string TabbedLevelMessage(const std::string& line, const shared::MenuKind& kind);

// A description so long that its ",," reaches the menu's level column, so
// that the level field read from inside the description or its ",," is
// empty or not a number: the message names the description as too long for
// its column, the longest that fits, the field read and that the entry is
// shown at every level. A number there is taken as a level written at the
// description's end. Where the
// description would fit as an editor shows it, one column a character, it
// names its UTF-8 bytes as what pushed it there. Empty when ",," ends
// before the level column or the line has none.
std::string CrowdedLevelMessage(const std::string& line, const shared::MenuKind& kind);

// The level field of the line when it is a number outside -32768..32767:
// the message naming the value the generator uses. Empty otherwise.
std::string WrappedLevelMessage(const std::string& line, const shared::MenuKind& kind);

// For a number text outside -32768..32767: " is outside -32768 to 32767:
// the number rule wraps it to N" (with the written value first when the
// text is hexadecimal). Empty for a number in range and for a text that
// is not a number.
std::string WrapPhrase(const std::string& number_text);

}  // namespace talvorik::lint
