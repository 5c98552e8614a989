#include "run/run_sequence.h"

#include <vector>

#include "record/existing_screens.h"
#include "run/config_reader.h"
#include "screens/screen_writer.h"
#include "shared/run_config.h"
#include "shared/run_menus.h"

namespace talvorik::run {

RunEnd RunGenerator(const std::string& config_file, const std::string& level_text) {
  shared::RunConfig config;
  if (stop::Failure failure = ReadConfig(config_file, &config); !failure.ok())
    return RunEnd{false, failure};
  if (shared::CheckIsOn(config)) {
    const record::CheckOutcome check = record::CheckExistingScreens(config, level_text);
    if (check.screen_exists || !check.failure.ok())
      return RunEnd{check.screen_exists, check.failure};
  }
  const std::vector<shared::RunMenu> menus = shared::MenusOfRun(config);
  for (const shared::RunMenu& menu : menus)
    if (stop::Failure failure = screens::WriteScreens(*menu.kind, *menu.block, config, level_text);
        !failure.ok())
      return RunEnd{false, failure};
  // Once for the run: every screen is renamed into the one directory.
  if (!menus.empty())
    return RunEnd{false, screens::FlushScreenDirectory(*menus.back().kind, config, level_text)};
  return RunEnd{};
}

}  // namespace talvorik::run
