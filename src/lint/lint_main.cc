// talvorik-lint: tells what talvorik will silently do with a configuration
// file and the menu definition files it names, before it happens.
//
//   talvorik-lint [--rows N] CONFIG [LEVEL]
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
#include "lint/lint_options.h"

using namespace talvorik;

namespace {

constexpr int kClean = 0;
constexpr int kFound = 1;
constexpr int kUnreadable = 2;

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
  if (const auto status = cli::AnswerStandardOption(argc, argv, lint::kLintTool)) return *status;
  lint::LintOptions options;
  if (const std::string problem = lint::ParseLintOptions(argc, argv, &options); !problem.empty()) {
    std::fprintf(stderr, "%s\n%s", problem.c_str(), lint::LintTryHelp().c_str());
    return lint::kLintTool.usage_status;
  }
  const std::string& config_file = options.config_file;
  const lint::LintLevel& level = options.level;

  Tally tally;
  Report(lint::CheckCommandLine(config_file, level), &tally);

  lint::LintedConfig linted;
  if (int cause = lint::ReadLintedConfig(config_file, &linted); cause != 0) {
    ReportUnreadable(lint::OpenedConfigName(config_file), cause, &tally);
    return Finish(tally);
  }
  Report(lint::CheckConfiguration(linted, level), &tally);

  const std::vector<lint::MenuLint> menus = lint::CheckMenus(linted, level, options.rows);
  for (const lint::MenuLint& menu : menus) {
    if (menu.unread_cause != 0) {
      ReportUnreadable(menu.file, menu.unread_cause, &tally);
      continue;
    }
    Report(menu.findings, &tally);
    if (level.given) PrintLine(lint::NoteLine(menu.file, menu.note));
  }

  const lint::BoardHealth health = lint::CheckBoardHealth(linted, level, menus);
  for (const lint::Finding& note : health.notes) PrintLine(lint::FindingNoteLine(note));
  Report(health.findings, &tally);
  for (const lint::BoardHealth::Unread& unread : health.unread)
    ReportUnreadable(unread.file, unread.cause, &tally);
  return Finish(tally);
}
