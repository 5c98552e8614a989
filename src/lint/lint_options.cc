/*
 * Splits the command line into --rows settings and plain arguments, then takes the plain ones by
 * position. ParseLintOptions walks argv with one index, which ReadRows moves on when the number is
 * an argument of its own. An error comes back as text and ends the parse at once, so a wrong
 * --rows is reported before the arguments are counted.
 */
#include "lint/lint_options.h"

#include <string_view>
#include <vector>

#include "terminal/rows_option.h"

namespace talvorik::lint {

namespace {

constexpr int kLintUsage = 2;
constexpr std::string_view kRows = "--rows";
constexpr std::string_view kRowsEquals = "--rows=";
constexpr std::string_view kEndOfOptions = "--";

// Reads the --rows at argv[*at], and its number from the same argument or
// the next one, which *at is then moved to.
std::string ReadRows(int argc, char** argv, int* at, LintOptions* options) {
  const std::string_view argument = argv[*at];
  // "--rows=40" hands on "40", and "--rows=" hands on an empty text.
  if (argument.starts_with(kRowsEquals))
    return terminal::ReadRowsOption(argument.substr(kRowsEquals.size()), &options->rows);
  // A --rows in last place has no number behind it: argv[argc] is a null pointer and must not be
  // read as text.
  if (*at + 1 == argc) return terminal::RowsOptionMissing();
  // In "--rows 30 CONFIG" this moves *at from 1 to 2, and the caller's loop goes on at CONFIG. The
  // next argument is taken as the number whatever it looks like, even "--".
  ++*at;
  return terminal::ReadRowsOption(argv[*at], &options->rows);
}

// Text such as "--rowsize" matches neither form and so counts as a plain argument.
bool IsRowsOption(std::string_view argument) {
  return argument == kRows || argument.starts_with(kRowsEquals);
}

}  // namespace

std::string ParseLintOptions(int argc, char** argv, LintOptions* options) {
  std::vector<std::string> arguments;
  bool options_ended = false;
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    // Only the first "--" is dropped. After it, "--" and "--rows" are plain arguments, so "--
    // --rows 5" names the configuration file "--rows" and the level "5".
    if (!options_ended && argument == kEndOfOptions) {
      options_ended = true;
    } else if (!options_ended && IsRowsOption(argument)) {
      if (std::string error = ReadRows(argc, argv, &at, options); !error.empty())
        return std::string(kLintTool.name) + ": " + error;
    } else {
      arguments.emplace_back(argument);
    }
  }
  if (arguments.empty() || arguments.size() > 2)
    return "usage: talvorik-lint [--rows N] CONFIG [LEVEL]";
  options->config_file = arguments[0];
  if (arguments.size() == 2) options->level = GivenLevel(arguments[1]);
  return std::string();
}

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what lets main use this one.
const cli::ToolDescription kLintTool = {
    "talvorik-lint",
    "Usage: talvorik-lint [--rows N] CONFIG-FILE [SEC-LEVEL]\n"
    "Tells what talvorik will silently do with CONFIG-FILE and the menu\n"
    "definition files it names; with SEC-LEVEL, also what every menu shows at\n"
    "that level. It writes no file.\n"
    "\n"
    "  --rows N     the callers' terminal has N lines, from 2 to 999 (default\n"
    "               24): the screens are judged on a terminal that high\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Each finding is one line on standard output, FILE:LINE: warning: MESSAGE.\n"
    "Exit status: 0 when nothing was found, 1 when something was, 2 when a\n"
    "file could not be read or the command line is wrong. A configuration\n"
    "file named like an option is given as ./--help.\n"
    "\n"
    "Manual: man talvorik-lint\n",
    kLintUsage};

std::string LintTryHelp() { return "Try 'talvorik-lint --help' for more information.\n"; }

}  // namespace talvorik::lint
