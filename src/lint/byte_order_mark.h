// A UTF-8 byte-order mark at the start of a file (the three bytes EF BB BF
// that Notepad writes at the start of a UTF-8 text): the generator reads
// them as the first bytes of the first line.
#pragma once

#include <string>

namespace talvorik::lint {

// Whether the first line of a file begins with a UTF-8 byte-order mark.
bool StartsWithByteOrderMark(const std::string& first_line);

// The finding's message for the mark at the start of file: names it, what
// follows from it (consequence, for example "MenuDir reads as ..."), and
// the command that removes it.
std::string ByteOrderMarkMessage(const std::string& file, const std::string& consequence,
                                 bool holds_end_of_text);

}  // namespace talvorik::lint
