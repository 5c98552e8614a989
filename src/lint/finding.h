// A finding of talvorik-lint, the lines the lint prints (warnings, notes and the summary), and how
// they quote a command for the sysop's shell.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/shown_bytes.h"

namespace talvorik::lint {

// One thing the generator will do that the sysop probably did not mean. line is the line as the
// generator counts them (a line ends at CR); 0 for a finding about a whole file or the command
// line.
struct Finding {
  std::string file;
  int line = 0;
  std::string message;
};

// The finding as one output line, without its line end: "FILE:LINE: warning: MESSAGE", or "FILE:
// warning: MESSAGE" for line 0.
std::string FindingLine(const Finding& finding);

// The same told without warning: "FILE:LINE: note: MESSAGE".
std::string NoteLine(const Finding& note);

// The closing line: "talvorik-lint: N warnings", and how many files could not be read when there
// were any.
std::string SummaryLine(std::size_t warnings, std::size_t unread_files);

// "1 entry", "3 entries": the number with the word for one or for more.
std::string Counted(std::size_t n, const char* one, const char* more);

// "at level 20", with the level text as messages show bytes.
std::string AtLevel(const std::string& level_text);

// The findings ordered by line, those of one line in the order given.
std::vector<Finding> InLineOrder(std::vector<Finding> findings);

// Appends more to *to, keeping their order.
void Append(std::vector<Finding>* to, std::vector<Finding> more);

// Bytes in messages are shown as every tool's messages show them.
using cli::Quoted;
using cli::Shown;

// The text as one shell word: as it stands when it holds only letters, digits and "_-./+,:@%=",
// otherwise between single quotes.
std::string ShellQuoted(const std::string& text);

// The file name as one shell word that no command takes for an option: ShellQuoted, with "./"
// before a name that begins with "-".
std::string ShellWord(const std::string& name);

}  // namespace talvorik::lint
