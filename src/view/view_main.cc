// talvorik-view: shows what a caller at any security level sees, the menu
// screens that talvorik writes, composed in memory and never written into
// the board.
//
//   talvorik-view [--plain] [--raw | --html DIR | --png DIR] CONFIG LEVEL
//   talvorik-view --levels CONFIG

#include <cstdio>
#include <string>

#include "cli/standard_options.h"
#include "run/config_reader.h"
#include "view/png_picture.h"
#include "view/view_forms.h"
#include "view/view_options.h"

using namespace talvorik;

namespace {

int UsageError(const std::string& problem) {
  std::fprintf(stderr, "talvorik-view: %s\n%s", problem.c_str(), view::ViewTryHelp().c_str());
  return view::kViewUsage;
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
  const shared::RunConfig config = run::ReadConfig(options.config_file);
  const std::string level_text = run::LevelTextOf(options.level_argument);
  switch (options.form) {
    case view::ViewForm::kTerminal: return view::ShowScreens(config, level_text, options.plain, false);
    case view::ViewForm::kRaw: return view::ShowScreens(config, level_text, options.plain, true);
    case view::ViewForm::kHtml: return view::WritePages(config, level_text, options.plain, options.directory);
    case view::ViewForm::kPng: return view::WritePictures(config, level_text, options.plain, options.directory);
    case view::ViewForm::kLevels: return view::ShowLevels(config);
  }
  return view::kViewShown;
}
