// The companions' one command line, and the answers every tool gives alike: --help and -h print the
// tool's help, --version its name and the project's version, on standard output with exit status 0.
//
// Options stand anywhere before "--"; every argument after it is an operand. An option is "--NAME",
// "--NAME=VALUE" or "-" and letters ("-nq", each a switch); every other argument is an operand, so
// that a negative level ("-5") is never taken for an option. An option's value follows "=" or is
// the next argument, whatever that begins with.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talvorik::cli {

// A wrong command line, on every companion: sysexits.h's EX_USAGE, which is none of talvorik's
// error numbers.
inline constexpr int kUsageStatus = 64;

// One option a tool takes besides -h, --help and --version.
struct ToolOption {
  std::string_view name;        // the long form without "--": "rows"
  char letter = 0;              // a switch's short form, 0 for none
  const char* value = nullptr;  // what follows it, "a number of lines"; none: a switch
};

// What a tool tells about itself and the options it takes.
struct ToolDescription {
  const char* name;  // the program's name, "talvorik-lint"
  const char* help;  // the whole help text, each line ended by "\n"
  std::span<const ToolOption> options;
};

// One option as given: which of the tool's options, and its value.
struct GivenOption {
  std::size_t option;  // the index in ToolDescription::options
  std::string value;   // empty for a switch
};

// A command line read by the rules above.
struct CommandLine {
  enum class Answer { kNone, kHelp, kVersion };
  Answer answer = Answer::kNone;      // the first of -h, --help, --version given
  std::vector<GivenOption> options;   // in the order given
  std::vector<std::string> operands;  // in the order given
  std::size_t first_after_end = 0;    // the index of the first operand after "--"
  std::string problem;                // the first mistake in it, empty for none
};

// Reads argv[1] to argv[argc - 1] by the rules above. The first mistake (an unknown option, a value
// missing or given to a switch) is kept in problem, and the rest is read on, so that a --help after
// it is still found. Never fails otherwise.
CommandLine ReadCommandLine(int argc, char** argv, const ToolDescription& tool);

// Ends a tool that cannot go on with its command line: the help or the version line on standard
// output, status 0 (or, when standard output cannot take it, the status of OutputStatus); else, for
// the first of line.problem and problem that is not empty, "TOOL: PROBLEM" and "Try 'TOOL --help'
// for more information." on standard error, status kUsageStatus. Returns nothing when neither is
// asked for, and the tool goes on.
std::optional<int> AnswerCommandLine(const ToolDescription& tool, const CommandLine& line,
                                     const std::string& problem);

// When the command line (argv[0] included) is exactly one of --help, -h or --version, answers it as
// AnswerCommandLine does; returns nothing for every other command line, in which these are
// arguments like any other.
std::optional<int> AnswerLoneOption(int argc, char** argv, const ToolDescription& tool);

}  // namespace talvorik::cli
