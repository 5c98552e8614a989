// The command line of talvorik-lint: the configuration file, the level when
// one is given, and the height of the callers' terminal that the screens
// are judged on.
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

// The options of a command line read by kLintTool's rules: --rows N and
// --user USER (looked up in the user database), the last of each
// counting, then CONFIG, the other nodes' configurations and LEVEL as
// typed: after CONFIG, each operand that names an existing file other than
// a directory is another node's configuration, and a last one that does not
// is the level. Returns the empty text, or what is wrong: a wrong --rows,
// an unknown user, no CONFIG, an operand between that names no file.
std::string ReadLintOptions(const cli::CommandLine& line, LintOptions* options);

}  // namespace talvorik::lint
