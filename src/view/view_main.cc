// talvorik-view: shows what a caller at any security level sees, the menu
// screens that talvorik writes, composed in memory and never written into
// the board.
//
//   talvorik-view [--plain] [--rows N] [--raw | --html DIR | --png DIR] CONFIG LEVEL
//   talvorik-view --levels CONFIG

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/shown_bytes.h"
#include "cli/tool_output.h"
#include "file/file.h"
#include "run/config_reader.h"
#include "shared/run_menus.h"
#include "stop/failure.h"
#include "view/view_forms.h"
#include "view/view_options.h"

using namespace talvorik;

namespace {

// Writes talvorik's report of the failure on standard output and gives its
// error number as the exit status, as talvorik itself ends; standard error
// names the file and the reason, which the report does not.
int Reported(const stop::Failure& failure) {
  const std::string reason = failure.os_errno != 0 ? file::SystemReason(failure.os_errno)
                                                   : "error " + std::to_string(failure.error);
  cli::Tell(view::kViewTool.name, "cannot read " + failure.path + ": " + reason);
  cli::Output out;
  cli::Write(&out, stop::FailureReport(failure));  // its status is the failure's, told or not
  return failure.error;
}

// Why a configuration switches no menu on: each switch line as read,
// quoted, against the keyword it must hold exactly.
std::string NoMenuMessage(const std::string& config_file,
                          const std::vector<run::ConfigFileLine>& lines) {
  std::string message =
      cli::Shown(config_file) + ": no menu is switched on, so talvorik writes no screen";
  const char* separator = ": ";
  for (const run::MenuConfigLines& menu : run::kMenuConfigLines) {
    const std::string& line = lines[static_cast<std::size_t>(menu.switch_line - 1)].whole;
    message += separator + std::string("line ") + std::to_string(menu.switch_line) + " is " +
               cli::Quoted(line.substr(0, run::kTextCapacity)) + ", not \"" + menu.keyword + "\"";
    separator = "; ";
  }
  return message + " (a switch must hold its keyword exactly: upper case, no blanks)" +
         "; talvorik-lint " + cli::Shown(config_file) + " tells more";
}

}  // namespace

int main(int argc, char** argv) {
  const cli::CommandLine line = cli::ReadCommandLine(argc, argv, view::kViewTool);
  view::ViewOptions options;
  const std::string problem = view::ReadViewOptions(line, &options);
  if (const auto status = cli::AnswerCommandLine(view::kViewTool, line, problem)) return *status;

  // A configuration that cannot be read ends here with talvorik's report.
  std::vector<run::ConfigFileLine> lines;
  if (stop::Failure failure = run::ReadConfigLines(options.config_file, &lines); !failure.ok())
    return Reported(failure);
  const shared::RunConfig config = run::ConfigOf(lines);
  if (shared::MenusOfRun(config).empty())
    cli::Tell(view::kViewTool.name, NoMenuMessage(options.config_file, lines));

  // The form asked for, on the screens composed as talvorik would write them.
  const std::string level_text = run::LevelTextOf(options.level_argument);
  std::vector<view::MenuDefinitions> menus;
  std::vector<view::ViewedScreen> screens;
  if (stop::Failure failure = options.form == view::ViewForm::kLevels
                                  ? view::ReadMenuDefinitions(config, &menus)
                                  : view::ViewScreens(config, level_text, options.plain, &screens);
      !failure.ok())
    return Reported(failure);
  switch (options.form) {
    case view::ViewForm::kTerminal:
    case view::ViewForm::kRaw:
      return view::ShowScreens(screens, options.form == view::ViewForm::kRaw, options.rows);
    case view::ViewForm::kHtml:
      return view::WritePages(screens, level_text, options.directory, options.rows);
    case view::ViewForm::kPng:
      return view::WritePictures(screens, options.directory);
    case view::ViewForm::kLevels:
      break;
  }
  return view::ShowLevels(menus);
}
