// A finding of talvorik-lint and the lines the lint prints: findings,
// notes and the summary, and how values are shown in them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/shown_bytes.h"

namespace talvorik::lint {

// One thing the generator will do that the sysop probably did not mean.
// line is the line as the generator counts them (a line ends at CR); 0 for
// a finding about the command line.
struct Finding {
  std::string file;
  int line = 0;
  std::string message;
};

// The finding as one output line, without its line end:
// "FILE:LINE: warning: MESSAGE", or "FILE: warning: MESSAGE" for line 0.
std::string FindingLine(const Finding& finding);

// A line that tells without warning: "FILE: note: MESSAGE".
std::string NoteLine(const std::string& file, const std::string& message);

// A finding told without warning: "FILE:LINE: note: MESSAGE", or
// "FILE: note: MESSAGE" for line 0.
std::string FindingNoteLine(const Finding& finding);

// The closing line: "talvorik-lint: N warnings", and how many files could
// not be read when there were any.
std::string SummaryLine(std::size_t warnings, std::size_t unread_files);

// The findings ordered by line, those of one line in the order given.
std::vector<Finding> InLineOrder(std::vector<Finding> findings);

// Appends more to *to, keeping their order.
void Append(std::vector<Finding>* to, std::vector<Finding> more);

// How the lint's messages show bytes: cli::Shown and cli::Quoted, which
// every tool's messages use alike.
using cli::Quoted;
using cli::Shown;

// A count in decimal digits.
std::string Number(std::size_t n);

// The message for the lone LFs in line: each is an ordinary byte, so the
// text after it belongs to what (for example "this line").
std::string LoneLfMessage(const std::string& line, const char* what);

}  // namespace talvorik::lint
