#include "view/viewed_screens.h"

#include "run/run_sequence.h"
#include "screens/screen_style.h"
#include "screens/screen_writer.h"

namespace talvorik::view {

std::vector<ViewedScreen> ViewScreens(const shared::RunConfig& config,
                                      const std::string& level_text,
                                      bool plain) {
  std::vector<ViewedScreen> screens;
  for (const run::RunMenu& menu : run::MenusOfRun(config)) {
    screens::ScreenPair composed =
        screens::ComposeScreensInMemory(*menu.kind, *menu.block, config, level_text);
    const screens::ScreenNames names =
        screens::MakeScreenNames(config.ScreenDir, menu.kind->stem, level_text);
    ViewedScreen screen;
    screen.kind = menu.kind;
    screen.file = plain ? names.plain : names.color;
    screen.shares_file = names.color == names.plain;
    screen.bytes = std::move(plain ? composed.plain.bytes : composed.color.bytes);
    screens.push_back(std::move(screen));
  }
  return screens;
}

}  // namespace talvorik::view
