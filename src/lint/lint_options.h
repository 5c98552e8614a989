// The command line of talvorik-lint: the configuration file, the level when
// one is given, and the height of the callers' terminal that the screens
// are judged on.
#pragma once

#include <string>

#include "cli/standard_options.h"
#include "lint/lint_readers.h"
#include "terminal/caller_screen.h"

namespace talvorik::lint {

struct LintOptions {
  std::string config_file;
  LintLevel level;  // given or not
  // The lines of the callers' terminal, for the screen checks alone.
  int rows = terminal::kDefaultTerminalRows;
};

// Reads argv[1] to argv[argc - 1], a command line that is not a lone
// --help, -h or --version (cli::AnswerStandardOption answers those):
// --rows N or --rows=N may stand anywhere, the last one counting; "--"
// ends them; every other argument is CONFIG and then LEVEL as typed,
// whatever it begins with, since talvorik takes any text as its level
// ("-5", "-x"). Returns the empty text, or the line that standard error
// gives for what is wrong: the usage line for a wrong number of arguments,
// "talvorik-lint: " and the reason for a wrong --rows.
std::string ParseLintOptions(int argc, char** argv, LintOptions* options);

// What --help and --version tell of talvorik-lint: its name, its help text,
// and its status for a wrong command line (that of a file not read).
extern const cli::ToolDescription kLintTool;

// The line that follows a command-line error on standard error.
std::string LintTryHelp();

}  // namespace talvorik::lint
