#include "run/run_sequence.h"

#include "file/console.h"
#include "file/file.h"
#include "record/existing_screens.h"
#include "run/config_reader.h"
#include "screens/screen_writer.h"
#include "shared/run_config.h"
#include "shared/run_menus.h"
#include "stop/temporary_files.h"

namespace talvorik::run {

std::string UsageMessage() {
  return "Invalid parameters. The command line is:\r\n"
         "\"TALVORIK <config file> <sec level>\"\r\n";
}

void ShowUsage() { file::ShowOnClearedScreen(UsageMessage()); }

namespace {

// The run's steps in their order; the first failure ends them.
RunEnd RunSteps(const std::string& config_file, const std::string& level_text) {
  shared::RunConfig config;
  if (stop::Failure failure = ReadConfig(config_file, &config))
    return RunEnd{false, failure};
  if (shared::CheckIsOn(config)) {
    const record::CheckOutcome check =
        record::CheckExistingScreens(config, level_text);
    if (check.screen_exists || check.failure)
      return RunEnd{check.screen_exists, check.failure};
  }
  for (const shared::RunMenu& menu : shared::MenusOfRun(config))
    if (stop::Failure failure = screens::WriteScreens(*menu.kind, *menu.block, config, level_text))
      return RunEnd{false, failure};
  return RunEnd{};
}

}  // namespace

RunEnd RunGenerator(const std::string& config_file, const std::string& level_text) {
  const RunEnd end = RunSteps(config_file, level_text);
  // A failed run leaves no part of a file: the files it had finished are in
  // place, every other one keeps what it had before the run.
  if (end.failure) stop::RemoveTemporaryFiles();
  return end;
}

}  // namespace talvorik::run
