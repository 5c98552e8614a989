// talvorik-view: shows what a caller at any security level sees, the menu
// screens that talvorik writes, composed in memory and never written into
// the board.
//
//   talvorik-view [--plain] [--rows N] [--raw | --html DIR | --png DIR] CONFIG LEVEL
//   talvorik-view --levels CONFIG

#include <cstdio>
#include <string>

#include "cli/standard_options.h"
#include "run/config_reader.h"
#include "view/png_picture.h"
#include "view/view_forms.h"
#include "view/view_options.h"

namespace {

int UsageError(const std::string& problem) {
  std::fprintf(stderr, "talvorik-view: %s\n%s", problem.c_str(), ViewTryHelp().c_str());
  return kViewUsage;
}

}  // namespace

int main(int argc, char** argv) {
  ViewOptions options;
  if (const std::string problem = ParseViewOptions(argc, argv, &options); !problem.empty())
    return UsageError(problem);
  if (options.help) return AnswerHelp(kViewTool);
  if (options.version) return AnswerVersion(kViewTool);
  if (options.form == ViewForm::kPng) {
    if (const std::string missing = PictureSupport(); !missing.empty())
      return UsageError("--png cannot draw: " + missing);
  }

  // A configuration that cannot be read ends here with talvorik's report.
  const RunConfig config = ReadConfig(options.config_file);
  const std::string level_text = LevelTextOf(options.level_argument);
  switch (options.form) {
    case ViewForm::kTerminal: return ShowScreens(config, level_text, options.plain, false, options.rows);
    case ViewForm::kRaw: return ShowScreens(config, level_text, options.plain, true, options.rows);
    case ViewForm::kHtml: return WritePages(config, level_text, options.plain, options.directory, options.rows);
    case ViewForm::kPng: return WritePictures(config, level_text, options.plain, options.directory);
    case ViewForm::kLevels: return ShowLevels(config);
  }
  return kViewShown;
}
