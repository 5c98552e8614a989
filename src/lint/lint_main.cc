// talvorik-lint: tells what talvorik will silently do with a configuration
// file and the menu definition files it names, before it happens, with the
// generator's own readers and rules; it never writes a file. Its findings
// go to standard output, the files it cannot read to standard error.

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/tool_output.h"
#include "file/file.h"
#include "lint/board_health.h"
#include "lint/config_checks.h"
#include "lint/definition_checks.h"
#include "lint/lint_options.h"

using namespace talvorik;

namespace {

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
  cli::Tell(lint::kLintTool.name, "cannot read " + file + ": " + lint::UnreadReason(file, cause));
  ++tally->unread_files;
}

// A report that standard output did not take outweighs what it held.
int Finish(Tally* tally) {
  cli::WriteLine(&tally->out, lint::SummaryLine(tally->warnings, tally->unread_files));
  if (const int status = cli::OutputStatus(lint::kLintTool.name, tally->out)) return status;
  if (tally->unread_files > 0) return kUnreadable;
  return tally->warnings > 0 ? kFound : kClean;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::CommandLine line = cli::ReadCommandLine(argc, argv, lint::kLintTool);
  lint::LintOptions options;
  const std::string problem = lint::ReadLintOptions(line, &options);
  if (const auto status = cli::AnswerCommandLine(lint::kLintTool, line, problem)) return *status;
  const std::string& config_file = options.config_file;
  const lint::LintLevel& level = options.level;

  Tally tally;
  if (level.given) Report(lint::CheckLevelArgument(level.argument), &tally);
  Report(lint::CheckConfigName(config_file), &tally);

  lint::LintedConfig linted;
  if (int cause = lint::ReadLintedConfig(config_file, &linted); cause != 0) {
    ReportUnreadable(file::CutFileName(config_file), cause, &tally);
    return Finish(&tally);
  }
  Report(lint::CheckConfig(linted, level), &tally);
  std::vector<lint::LintedConfig> others;
  for (const std::string& other : options.other_configs) {
    lint::LintedConfig& read = others.emplace_back();
    if (int cause = lint::ReadLintedConfig(other, &read); cause != 0) {
      ReportUnreadable(file::CutFileName(other), cause, &tally);
      others.pop_back();
    }
  }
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
