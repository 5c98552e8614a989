#include "run/run_sequence.h"

#include <unistd.h>

#include "file/file.h"
#include "record/existing_screens.h"
#include "run/config_reader.h"
#include "run/run_lock.h"
#include "screens/screen_writer.h"
#include "shared/layout_state.h"
#include "shared/run_config.h"
#include "shared/run_menus.h"

namespace talvorik::run {

std::string UsageMessage() {
  return "Invalid parameters. The command line is:\r\n"
         "\"TALVORIK <config file> <sec level>\"\r\n";
}

void ShowUsage() {
  std::string text = UsageMessage();
  if (::isatty(STDERR_FILENO)) text = "\x1b[H\x1b[2J" + text;
  file::File err = file::StandardError();
  (void)file::WriteAllBytes(err, text);  // nowhere left to tell
}

RunEnd RunGenerator(const std::string& config_file, const std::string& level_text) {
  shared::RunConfig config;
  if (stop::Failure failure = ReadConfig(config_file, &config))
    return RunEnd{false, failure};
  // Two runs writing the same screens at once would interleave their
  // entries; the second waits here and then sees the first one's screens.
  // A holder that never lets go costs it the wait, not the run. The lock
  // lasts while `lock` is in scope: every screen is whole when it goes.
  const file::File lock = HoldScreenDirectory(config.ScreenDir, LockWait());
  if (shared::CheckIsOn(config)) {
    const record::CheckOutcome check =
        record::CheckExistingScreens(config, level_text);
    if (check.screen_exists || check.failure)
      return RunEnd{check.screen_exists, check.failure};
  }
  shared::LayoutState layout;
  for (const shared::RunMenu& menu : shared::MenusOfRun(config))
    if (stop::Failure failure = screens::WriteScreens(*menu.kind, *menu.block,
                                                      config, level_text, &layout))
      return RunEnd{false, failure};
  return RunEnd{};
}

}  // namespace talvorik::run
