/*
 * Turns a parsed command line into LintOptions and holds the tool's help text. ReadLintOptions
 * takes the options first, then sorts the operands by position and by what is on disk: the first
 * is the configuration, a last one that names no file is the level, and those between must be
 * files. It stops at the first problem and returns its text, so the options are complete only when
 * that text is empty.
 */
#include "lint/lint_options.h"

#include <utility>

#include "file/file.h"
#include "terminal/rows_option.h"

namespace talvorik::lint {

namespace {

// These numbers are positions in kLintOptions and are compared with given.option below, so
// reordering the table means renumbering them.
constexpr std::size_t kRowsOption = 0;
constexpr std::size_t kUserOption = 1;
constexpr cli::ToolOption kLintOptions[] = {{"rows", 0, "a number of lines"},
                                            {"user", 0, "a user name"}};

// Whether an operand after CONFIG names another node's configuration: a
// file that exists and is no directory.
bool IsConfigFile(const std::string& operand) {
  const file::PathAttributes attributes = file::QueryAttributes(operand);
  return attributes.exists && !attributes.is_directory;
}

}  // namespace

const cli::ToolDescription kLintTool = {
    "talvorik-lint",
    "Usage: talvorik-lint [--rows N] [--user USER] CONFIG-FILE [OTHER-NODE-CONFIG...]\n"
    "                     [SEC-LEVEL]\n"
    "Tells what talvorik will silently do with CONFIG-FILE and the menu\n"
    "definition files it names; with SEC-LEVEL, also what every menu shows at\n"
    "that level; with the configurations of the board's other nodes, the lines\n"
    "in which they differ while they name the same screen directory. It\n"
    "writes no file.\n"
    "\n"
    "  --rows N     the callers' terminal has N lines, from 2 to 999 (default\n"
    "               24): the screens are judged on a terminal that high\n"
    "  --user USER  judge the places a run writes by USER's uid and groups, the\n"
    "               user the logons run as\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Options may stand anywhere before \"--\"; a negative level (-5) is no option.\n"
    "Each finding is one line on standard output, FILE:LINE: warning: MESSAGE.\n"
    "Exit status: 0 when nothing was found, 1 when something was, 2 when a\n"
    "file could not be read, 64 for a wrong command line; when standard output\n"
    "cannot be written, talvorik's error number for it (101: the disk is full).\n"
    "\n"
    "Manual: man talvorik-lint\n",
    kLintOptions};

std::string ReadLintOptions(const cli::CommandLine& line, LintOptions* options) {
  // A repeated option overwrites the earlier value, yet each one is checked: a wrong first --rows
  // fails even when a good one follows.
  for (const cli::GivenOption& given : line.options) {
    if (given.option == kRowsOption)
      if (std::string error = terminal::ReadRowsOption(given.value, &options->rows); !error.empty())
        return error;
    if (given.option == kUserOption)
      if (std::string error = LookUpRunUser(given.value, &options->user); !error.empty())
        return error;
  }
  if (line.operands.empty()) return "CONFIG is needed";
  options->config_file = line.operands[0];
  std::vector<std::string> rest(line.operands.begin() + 1, line.operands.end());
  // What exists on disk decides: with the operands a.cfg b.cfg 50, 50 becomes the level if no file
  // has that name, and b.cfg stays in rest. If a file named 50 exists, it is read as another
  // node's configuration and no level is set.
  if (!rest.empty() && !IsConfigFile(rest.back())) {
    options->level = GivenLevel(rest.back());
    rest.pop_back();
  }
  // With the level removed, a.cfg 50 60 leaves 50 here, which is refused unless it names a file.
  for (const std::string& other : rest)
    if (!IsConfigFile(other))
      return "too many arguments: only the last may be a level, and " + other + " names no file";
  options->other_configs = std::move(rest);
  return std::string();
}

}  // namespace talvorik::lint
