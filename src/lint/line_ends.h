// Lone LF line ends (a file saved on Unix): the generator ends a line only
// at CR, so the text after an LF belongs to the same line. The finding
// gives the command that converts the file; the findings that only follow
// from the LFs are left out, so that the file is not described as if it had
// the lines an editor shows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lint/finding.h"

namespace talvorik::lint {

// Which LFs of a file end a line as an editor shows it. In a configuration
// every LF does; in a definition file an LF inside a description does not
// (the text after it is no line of its own): it is a byte of the
// description, which the caller's terminal obeys.
enum class LfLines { kEveryLf, kOutsideDescriptions };

// Whether line holds an LF that ends a line by the rule.
bool HoldsLoneLf(const std::string& line, LfLines rule);

// One finding per line that holds lone LFs by the rule, on that line: how many, that
// the text after them belongs to what (for example "this line"), and the
// unix2dos command for file. When the file has fewer than lines_needed
// lines as read (0: no such need), the first also says that the lines
// after the last read as empty.
std::vector<Finding> LoneLfFindings(const std::string& file, const std::vector<std::string>& lines,
                                    const char* what, std::size_t lines_needed,
                                    bool holds_end_of_text, LfLines rule);

// The findings without those that follow from lone LFs: every finding on a
// line that holds one, and, when any line holds one and the file has fewer
// than lines_needed lines as read, every finding on a line past the last.
// Findings on line 0 (the command line) stay.
std::vector<Finding> WithoutLoneLfConsequences(std::vector<Finding> findings,
                                               const std::vector<std::string>& lines,
                                               std::size_t lines_needed, LfLines rule);

}  // namespace talvorik::lint
