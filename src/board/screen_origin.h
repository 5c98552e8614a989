// Whether a screen that is not what a run writes now is one that a run
// wrote before the definitions changed, or one changed by hand: its entries
// read back from its own lines and composed again by the generator's
// composition with the menu's block give its bytes, or they do not.
#pragma once

#include <string>
#include <string_view>

#include "shared/menu_block.h"
#include "shared/menu_kind.h"

namespace talvorik::board {

// True when some definition lines, composed for the menu, its block and
// the level text, give exactly on_disk (the colour screen, or the plain one
// when plain is set): the entries "<K>.. D" read from its lines between the
// header and the bottom line, each kept with the text up to the next entry
// or the line's end less the gap's blanks and the frame's side. Reads no
// file; never fails. A screen with a description that ends in blanks, or
// that holds "<K>.. " itself, is told false.
bool ComposedFromSomeLines(std::string_view on_disk, const shared::MenuKind& kind,
                           const shared::MenuBlock& block, const std::string& level_text,
                           bool plain);

}  // namespace talvorik::board
