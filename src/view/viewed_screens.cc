#include "view/viewed_screens.h"

#include "run/run_sequence.h"
#include "screens/screen_style.h"
#include "screens/screen_writer.h"

std::vector<ViewedScreen> ViewScreens(const RunConfig& config,
                                      const std::string& level_text,
                                      bool plain) {
  std::vector<ViewedScreen> screens;
  for (const RunMenu& menu : MenusOfRun(config)) {
    ScreenPair composed =
        ComposeScreensInMemory(*menu.kind, *menu.block, config, level_text);
    const ScreenNames names =
        MakeScreenNames(config.ScreenDir, menu.kind->stem, level_text);
    ViewedScreen screen;
    screen.kind = menu.kind;
    screen.file = plain ? names.plain : names.color;
    screen.shares_file = names.color == names.plain;
    screen.bytes = std::move(plain ? composed.plain.bytes : composed.color.bytes);
    screens.push_back(std::move(screen));
  }
  return screens;
}
