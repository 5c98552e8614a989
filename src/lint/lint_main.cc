// talvorik-lint: tells what talvorik will silently do with a configuration
// file and the menu definition files it names, before it happens.
//
//   talvorik-lint CONFIG [LEVEL]
//   talvorik-lint --help | -h | --version
//
// Prints one line per finding, "FILE:LINE: warning: MESSAGE", then a
// summary line, all on standard output; a file that cannot be read is
// reported on standard error. Exit status: 0 when nothing was found, 1 when
// something was, 2 when a file could not be read or the command line is
// wrong. It never writes a file.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/standard_options.h"
#include "lint/board_health.h"
#include "lint/lint.h"

using namespace talvorik;

namespace {

constexpr int kClean = 0;
constexpr int kFound = 1;
constexpr int kUnreadable = 2;

constexpr cli::ToolDescription kLint = {
    "talvorik-lint",
    "Usage: talvorik-lint CONFIG-FILE [SEC-LEVEL]\n"
    "Tells what talvorik will silently do with CONFIG-FILE and the menu\n"
    "definition files it names; with SEC-LEVEL, also what every menu shows at\n"
    "that level. It writes no file.\n"
    "\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Each finding is one line on standard output, FILE:LINE: warning: MESSAGE.\n"
    "Exit status: 0 when nothing was found, 1 when something was, 2 when a\n"
    "file could not be read or the command line is wrong. A configuration\n"
    "file named like an option is given as ./--help.\n"
    "\n"
    "Manual: man talvorik-lint\n",
    kUnreadable};

// What has been reported so far.
struct Tally {
  std::size_t warnings = 0;
  std::size_t unread_files = 0;
};

void PrintLine(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

void Report(const std::vector<lint::Finding>& findings, Tally* tally) {
  for (const lint::Finding& finding : findings) PrintLine(lint::FindingLine(finding));
  tally->warnings += findings.size();
}

void ReportUnreadable(const std::string& file, int cause, Tally* tally) {
  std::fflush(stdout);
  std::fprintf(stderr, "talvorik-lint: cannot read %s: %s\n",
               lint::Shown(file).c_str(), lint::UnreadReason(file, cause).c_str());
  ++tally->unread_files;
}

int Finish(const Tally& tally) {
  PrintLine(lint::SummaryLine(tally.warnings, tally.unread_files));
  if (tally.unread_files > 0) return kUnreadable;
  return tally.warnings > 0 ? kFound : kClean;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = cli::AnswerStandardOption(argc, argv, kLint)) return *status;
  if (argc < 2 || argc > 3) {
    std::fputs("usage: talvorik-lint CONFIG [LEVEL]\n"
               "Try 'talvorik-lint --help' for more information.\n",
               stderr);
    return kUnreadable;
  }
  const std::string config_file = argv[1];
  const lint::LintLevel level = argc == 3 ? lint::GivenLevel(argv[2]) : lint::LintLevel{};

  Tally tally;
  Report(lint::CheckCommandLine(config_file, level), &tally);

  lint::LintedConfig linted;
  if (int cause = lint::ReadLintedConfig(config_file, &linted); cause != 0) {
    ReportUnreadable(lint::OpenedConfigName(config_file), cause, &tally);
    return Finish(tally);
  }
  Report(lint::CheckConfiguration(linted, level), &tally);

  for (const lint::MenuLint& menu : lint::CheckMenus(linted, level)) {
    if (menu.unread_cause != 0) {
      ReportUnreadable(menu.file, menu.unread_cause, &tally);
      continue;
    }
    Report(menu.findings, &tally);
    if (level.given) PrintLine(lint::NoteLine(menu.file, menu.note));
  }

  const lint::BoardHealth health = lint::CheckBoardHealth(linted, level);
  for (const lint::Finding& note : health.notes) PrintLine(lint::FindingNoteLine(note));
  Report(health.findings, &tally);
  for (const lint::BoardHealth::Unread& unread : health.unread)
    ReportUnreadable(unread.file, unread.cause, &tally);
  return Finish(tally);
}
