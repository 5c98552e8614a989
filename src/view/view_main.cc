// talvorik-view: shows what a caller at any security level sees, the menu
// screens that talvorik writes, composed in memory and never written into
// the board.
//
//   talvorik-view [--plain] [--rows N] [--raw | --html DIR | --png DIR] CONFIG LEVEL
//   talvorik-view --levels CONFIG

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/shown_bytes.h"
#include "cli/standard_options.h"
#include "file/file.h"
#include "run/config_reader.h"
#include "shared/run_menus.h"
#include "stop/failure.h"
#include "view/menu_switches.h"
#include "view/png_picture.h"
#include "view/view_forms.h"
#include "view/view_options.h"
#include "view/viewed_screens.h"

using namespace talvorik;

namespace {

int UsageError(const std::string& problem) {
  std::fprintf(stderr, "talvorik-view: %s\n%s", problem.c_str(), view::ViewTryHelp().c_str());
  return view::kViewUsage;
}

// Writes talvorik's report of the failure on standard output and gives its
// error number as the exit status, as talvorik itself ends; standard error
// names the file and the reason, which the report does not.
int Reported(const stop::Failure& failure) {
  const std::string reason =
      failure.os_errno != 0 ? std::strerror(failure.os_errno)
                            : "error " + std::to_string(failure.error);
  std::fprintf(stderr, "talvorik-view: cannot read %s: %s\n", cli::Shown(failure.path).c_str(),
               reason.c_str());
  (void)file::WriteAllBytes(file::StandardOutput(), stop::FailureReport(failure));
  return failure.error;
}

// The form the options ask for, on the screens composed as talvorik would
// write them; a definition file that cannot be read ends the view with
// talvorik's report.
int ShowForm(const view::ViewOptions& options, const shared::RunConfig& config,
             const std::string& level_text) {
  if (options.form == view::ViewForm::kLevels) {
    std::vector<view::MenuDefinitions> menus;
    if (stop::Failure failure = view::ReadMenuDefinitions(config, &menus); !failure.ok())
      return Reported(failure);
    return view::ShowLevels(menus);
  }
  std::vector<view::ViewedScreen> screens;
  if (stop::Failure failure = view::ViewScreens(config, level_text, options.plain, &screens);
      !failure.ok())
    return Reported(failure);
  switch (options.form) {
    case view::ViewForm::kTerminal: return view::ShowScreens(screens, false, options.rows);
    case view::ViewForm::kRaw: return view::ShowScreens(screens, true, options.rows);
    case view::ViewForm::kHtml:
      return view::WritePages(screens, level_text, options.directory, options.rows);
    case view::ViewForm::kPng: return view::WritePictures(screens, options.directory);
    case view::ViewForm::kLevels: break;
  }
  return view::kViewShown;
}

}  // namespace

int main(int argc, char** argv) {
  view::ViewOptions options;
  if (const std::string problem = view::ParseViewOptions(argc, argv, &options); !problem.empty())
    return UsageError(problem);
  if (options.help) return cli::AnswerHelp(view::kViewTool);
  if (options.version) return cli::AnswerVersion(view::kViewTool);
  if (options.form == view::ViewForm::kPng) {
    if (const std::string missing = view::PictureSupport(); !missing.empty())
      return UsageError("--png cannot draw: " + missing);
  }

  // A configuration that cannot be read ends here with talvorik's report.
  shared::RunConfig config;
  if (stop::Failure failure = run::ReadConfig(options.config_file, &config); !failure.ok())
    return Reported(failure);
  if (shared::MenusOfRun(config).empty())
    std::fprintf(stderr, "talvorik-view: %s\n", view::NoMenuMessage(options.config_file).c_str());
  return ShowForm(options, config, run::LevelTextOf(options.level_argument));
}
