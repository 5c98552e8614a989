// A definition line whose command key is not in column 4: a line typed
// without its three-column prefix (the example's "01 "), or one that lost
// bytes at its start. The generator takes column 4 as the key and the
// description from column 6 all the same, so the screen shows a blank key
// or a letter out of a word, and the word cut.
#pragma once

#include <string>

namespace talvorik::lint {

// Where the key stands against column 4: how many columns right the line
// must move so that it stands there (negative: left), and 0 when the key
// column holds a key. known is false when the line shows a misplaced key
// but no one-byte word before its description to take for the key.
struct KeyShift {
  bool misplaced = false;
  bool known = false;
  int columns = 0;
  int key_column = 0;  // where the meant key stands, when known
};

// The shift of a line that holds ",,". A key column holding a blank, or
// a letter or digit followed by another in column 5, is misplaced.
KeyShift KeyShiftOf(const std::string& line);

// The finding's message for a misplaced key: what the key column holds,
// what the screen shows, where the prefix must stand, and, when the shift
// is known and line_number can address the line for sed (no line before it
// holds an LF), the command that moves it. file is the definition file.
std::string KeyColumnMessage(const std::string& line, const KeyShift& shift,
                             const std::string& file, int line_number, bool sed_can_address);

}  // namespace talvorik::lint
