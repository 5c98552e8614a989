// The command line of talvorik-lint.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "lint/lint_readers.h"
#include "lint/run_places.h"
#include "terminal/caller_screen.h"

namespace talvorik::lint {

struct LintOptions {
  std::string config_file;
  // The configurations of the board's other nodes, given after CONFIG.
  std::vector<std::string> other_configs;
  LintLevel level;  // given or not
  // The lines of the callers' terminal, for the screen checks alone.
  int rows = terminal::kDefaultTerminalRows;
  // --user USER: the user the logons run as, looked up; empty name: none.
  RunUser user;
};

// What talvorik-lint tells about itself, and its options, --rows and
// --user.
extern const cli::ToolDescription kLintTool;

// --rows, --user (the last of each counts), CONFIG, then other nodes'
// configurations (files that exist) and a last operand that is none as the
// level. Returns the empty text, or what is wrong with the command line.
std::string ReadLintOptions(const cli::CommandLine& line, LintOptions* options);

}  // namespace talvorik::lint
