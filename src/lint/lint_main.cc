// talvorik-lint: tells what talvorik will silently do with a configuration file and the menu
// definition files it names, before it happens, with the generator's own readers and rules; it
// never writes a file. Its findings go to standard output, the files it cannot read to standard
// error.

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/tool_output.h"
#include "file/file.h"
#include "lint/board_health.h"
#include "lint/config_checks.h"
#include "lint/definition_checks.h"
#include "run/config_reader.h"
#include "terminal/caller_screen.h"

using namespace talvorik;

namespace {

constexpr std::size_t kRowsOption = 0;
constexpr std::size_t kUserOption = 1;
constexpr cli::ToolOption kLintOptions[] = {{"rows", 0, "a number of lines"},
                                            {"user", 0, "a user name"}};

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

struct Options {
  std::string config_file;
  std::vector<std::string> other_configs;  // the other nodes', after CONFIG
  lint::LintLevel level;
  int rows = terminal::kDefaultTerminalRows;  // the callers' terminal's lines
  lint::RunUser user;                         // --user; an empty name for none
};

// Whether an operand after CONFIG names another node's configuration.
bool IsConfigFile(const std::string& operand) {
  const file::PathAttributes attributes = file::QueryAttributes(operand);
  return attributes.exists && !attributes.is_directory;
}

// --rows, --user (the last of each counts), CONFIG, then other nodes' configurations (files that
// exist) and a last operand that is none as the level. Returns the empty text, or what is wrong
// with the command line.
std::string ReadOptions(const cli::CommandLine& line, Options* options) {
  for (const cli::GivenOption& given : line.options) {
    if (given.option == kRowsOption)
      if (std::string error = terminal::ReadRowsOption(given.value, &options->rows); !error.empty())
        return error;
    if (given.option == kUserOption)
      if (std::string error = lint::LookUpRunUser(given.value, &options->user); !error.empty())
        return error;
  }
  if (line.operands.empty()) return "CONFIG is needed";
  options->config_file = line.operands[0];
  std::vector<std::string> rest(line.operands.begin() + 1, line.operands.end());
  if (!rest.empty() && !IsConfigFile(rest.back())) {
    options->level = {true, rest.back(), run::LevelTextOf(rest.back())};
    rest.pop_back();
  }
  for (const std::string& other : rest)
    if (!IsConfigFile(other))
      return "too many arguments: only the last may be a level, and " + other + " names no file";
  options->other_configs = std::move(rest);
  return std::string();
}

constexpr int kClean = 0;
constexpr int kFound = 1;
constexpr int kUnreadable = 2;

// What has been reported so far, and where.
struct Tally {
  cli::Output out;
  std::size_t warnings = 0;
  std::size_t unread_files = 0;
};

void Report(const std::vector<lint::Finding>& findings, Tally* tally) {
  for (const lint::Finding& finding : findings)
    cli::WriteLine(&tally->out, lint::FindingLine(finding));
  tally->warnings += findings.size();
}

void ReportUnreadable(const std::string& file, int cause, Tally* tally) {
  cli::Tell(kLintTool.name, "cannot read " + file + ": " + lint::UnreadReason(file, cause));
  ++tally->unread_files;
}

// Reads a configuration as the generator does; false, told, when it cannot.
bool ReadConfig(const std::string& file_name, lint::LintedConfig* linted, Tally* tally) {
  const int cause = lint::ReadLintedConfig(file_name, linted);
  if (cause != 0) ReportUnreadable(file::CutFileName(file_name), cause, tally);
  return cause == 0;
}

// A report that standard output did not take outweighs what it held.
int Finish(Tally* tally) {
  cli::WriteLine(&tally->out, lint::SummaryLine(tally->warnings, tally->unread_files));
  if (const int status = cli::OutputStatus(kLintTool.name, tally->out)) return status;
  if (tally->unread_files > 0) return kUnreadable;
  return tally->warnings > 0 ? kFound : kClean;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::CommandLine line = cli::ReadCommandLine(argc, argv, kLintTool);
  Options options;
  const std::string problem = ReadOptions(line, &options);
  if (const auto status = cli::AnswerCommandLine(kLintTool, line, problem)) return *status;
  const lint::LintLevel& level = options.level;

  Tally tally;
  if (level.given) Report(lint::CheckLevelArgument(level.argument), &tally);
  Report(lint::CheckConfigName(options.config_file), &tally);
  lint::LintedConfig linted;
  if (!ReadConfig(options.config_file, &linted, &tally)) return Finish(&tally);
  Report(lint::CheckConfig(linted, level), &tally);
  std::vector<lint::LintedConfig> others;
  for (const std::string& other : options.other_configs)
    if (!ReadConfig(other, &others.emplace_back(), &tally)) others.pop_back();
  Report(lint::CheckOtherNodes(linted, others), &tally);

  const std::vector<lint::MenuLint> menus = lint::CheckMenus(linted, level, options.rows);
  for (const lint::MenuLint& menu : menus) {
    if (menu.unread_cause != 0) {
      ReportUnreadable(menu.file, menu.unread_cause, &tally);
      continue;
    }
    Report(menu.findings, &tally);
    if (level.given) cli::WriteLine(&tally.out, lint::NoteLine({menu.file, 0, menu.note}));
  }

  const lint::BoardHealth health = lint::CheckBoardHealth(
      linted, level, menus, options.user.name.empty() ? nullptr : &options.user);
  for (const lint::Finding& note : health.notes) cli::WriteLine(&tally.out, lint::NoteLine(note));
  Report(health.findings, &tally);
  for (const lint::BoardHealth::Unread& unread : health.unread)
    ReportUnreadable(unread.file, unread.cause, &tally);
  return Finish(&tally);
}
