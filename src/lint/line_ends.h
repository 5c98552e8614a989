// What an editor of another system leaves in a file's text: lone LF line ends (a file saved on
// Unix; the generator ends a line only at CR, so the text after an LF belongs to the same line) and
// a UTF-8 byte-order mark (Notepad's EF BB BF, read as the first bytes of line 1).
#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"

namespace talvorik::lint {

// In a configuration every LF ends an editor's line, and missing lines read as empty; in a
// definition file an LF inside a description is its byte.
enum class TextKind { kConfiguration, kDefinitions };

// The findings of a file, ordered by line, with one finding and the mend on each line of lines that
// holds lone LFs in place of those that follow from them (on such a line, or past the end of a
// short configuration).
std::vector<Finding> WithLoneLfsTold(std::vector<Finding> findings, const std::string& file,
                                     const std::vector<std::string>& lines, bool holds_end_of_text,
                                     TextKind kind);

// "line 28 reads as empty" or "lines 11 to 28 read as empty".
std::string ReadAsEmpty(int from, int to);

// Whether the first line of a file begins with a UTF-8 byte-order mark.
bool StartsWithByteOrderMark(const std::string& first_line);

// The message for the mark at the start of file: its consequence and the command that removes it.
std::string ByteOrderMarkMessage(const std::string& file, const std::string& consequence,
                                 bool holds_end_of_text);

}  // namespace talvorik::lint
