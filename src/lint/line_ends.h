// What an editor of another system leaves in a file's text: lone LF line
// ends (a file saved on Unix; the generator ends a line only at CR, so the
// text after an LF belongs to the same line) and a UTF-8 byte-order mark
// (Notepad's EF BB BF, read as the first bytes of line 1).
#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"

namespace talvorik::lint {

// The two kinds of file, which read lone LFs differently: in the
// configuration every LF ends a line as an editor shows it, and lines past
// the last of its 28 read as empty; in a definition file an LF inside a
// description is a byte of it, which the caller's terminal obeys.
enum class TextKind { kConfiguration, kDefinitions };

// The findings of a file of lines (as read, index i holding line i + 1)
// with its lone LFs told: one finding on each line that holds some, with
// the command that converts the file, in place of every finding that only
// follows from them (those on such a line and, in a short configuration,
// past its last line). Findings on line 0 stay. Ordered by line.
std::vector<Finding> WithLoneLfsTold(std::vector<Finding> findings, const std::string& file,
                                     const std::vector<std::string>& lines, bool holds_end_of_text,
                                     TextKind kind);

// Whether the first line of a file begins with a UTF-8 byte-order mark.
bool StartsWithByteOrderMark(const std::string& first_line);

// The message for the mark at the start of file: what follows from it
// (consequence, for example "MenuDir reads as ...") and the command that
// removes it.
std::string ByteOrderMarkMessage(const std::string& file, const std::string& consequence,
                                 bool holds_end_of_text);

}  // namespace talvorik::lint
