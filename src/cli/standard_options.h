// The options that every tool of the project answers alike, whatever else
// its command line takes: --help and -h print the tool's help, --version its
// name and the project's version. Both go to standard output and end the
// tool with status 0, so that `tool --help | less` works.
#pragma once

#include <optional>
#include <string>

namespace talvorik::cli {

// What a tool tells about itself.
struct ToolDescription {
  const char* name;  // the program's name, for example "talvorik"
  const char* help;  // the whole help text, each line ended by "\n"
  int usage_status;  // the tool's exit status for a wrong command line
};

// The project's version, as set in the top CMakeLists.txt.
const char* ProjectVersion();

// "NAME VERSION" and a line end.
std::string VersionLine(const ToolDescription& tool);

// Writes the tool's help, or its version line, to standard output and
// returns the exit status: 0, or the tool's usage_status when standard
// output did not take the whole text (the reason then goes to standard
// error). For a tool that finds --help or --version among other options.
int AnswerHelp(const ToolDescription& tool);
int AnswerVersion(const ToolDescription& tool);

// When the command line (argv[0] included) is exactly one of --help, -h or
// --version, writes the help or the version line to standard output and
// returns the exit status: 0, or the tool's usage_status when standard
// output did not take the whole text (the reason then goes to standard
// error). Returns nothing for
// every other command line, which the tool handles itself; one of these
// options beside other arguments is such a command line.
std::optional<int> AnswerStandardOption(int argc, char** argv,
                                        const ToolDescription& tool);

}  // namespace talvorik::cli
