#include "view/viewed_screens.h"

#include "screens/definition_file.h"
#include "screens/screen_composition.h"
#include "screens/screen_style.h"
#include "shared/run_menus.h"

namespace talvorik::view {

stop::Failure ViewScreens(const shared::RunConfig& config, const std::string& level_text,
                          bool plain, std::vector<ViewedScreen>* screens) {
  screens->clear();
  for (const shared::RunMenu& menu : shared::MenusOfRun(config)) {
    std::vector<std::string> lines;
    if (stop::Failure failure = screens::ReadDefinitionLines(*menu.kind, config.MenuDir, &lines);
        !failure.ok())
      return failure;
    screens::ComposedScreens composed =
        screens::ComposeScreens(*menu.kind, *menu.block, lines, level_text);
    const screens::ScreenNames names =
        screens::MakeScreenNames(config.ScreenDir, menu.kind->stem, level_text);
    ViewedScreen screen;
    screen.kind = menu.kind;
    screen.file = plain ? names.plain : names.color;
    screen.shares_file = names.color == names.plain;
    screen.bytes = std::move(plain ? composed.plain : composed.color);
    screens->push_back(std::move(screen));
  }
  return stop::NoFailure();
}

stop::Failure ReadMenuDefinitions(const shared::RunConfig& config,
                                  std::vector<MenuDefinitions>* menus) {
  menus->clear();
  for (const shared::RunMenu& menu : shared::MenusOfRun(config)) {
    MenuDefinitions definitions;
    definitions.kind = menu.kind;
    if (stop::Failure failure =
            screens::ReadDefinitionLines(*menu.kind, config.MenuDir, &definitions.lines);
        !failure.ok())
      return failure;
    menus->push_back(std::move(definitions));
  }
  return stop::NoFailure();
}

}  // namespace talvorik::view
