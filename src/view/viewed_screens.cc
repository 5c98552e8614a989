/*
 * Composes in memory the screens of the menus switched on, for one level. ViewScreens has
 * ReadMenuDefinitions read every menu's lines first, then composes each menu from its lines and
 * its block and keeps either the colour or the plain screen.
 */
#include "view/viewed_screens.h"

#include "screens/definition_file.h"
#include "screens/screen_composition.h"
#include "screens/screen_style.h"
#include "shared/run_menus.h"

namespace talvorik::view {

stop::Failure ReadMenuDefinitions(const shared::RunConfig& config,
                                  std::vector<MenuDefinitions>* menus) {
  menus->clear();
  for (const shared::RunMenu& menu : shared::MenusOfRun(config)) {
    menus->push_back({menu.kind, {}});
    if (stop::Failure failure =
            screens::ReadDefinitionLines(*menu.kind, config.MenuDir, &menus->back().lines);
        !failure.ok())
      return failure;
  }
  return stop::NoFailure();
}

stop::Failure ViewScreens(const shared::RunConfig& config, const std::string& level_text,
                          bool plain, std::vector<ViewedScreen>* screens) {
  std::vector<MenuDefinitions> menus;
  if (stop::Failure failure = ReadMenuDefinitions(config, &menus); !failure.ok()) return failure;
  // Cleared only once every file is read, so a failure leaves the caller's screens as they were.
  screens->clear();
  const std::vector<shared::RunMenu> run_menus = shared::MenusOfRun(config);
  // Both lists come from MenusOfRun on the same config, so index m means the same menu in each.
  for (std::size_t m = 0; m < menus.size(); ++m) {
    const shared::RunMenu& menu = run_menus[m];
    screens::ComposedScreens composed =
        screens::ComposeScreens(*menu.kind, *menu.block, menus[m].lines, level_text);
    const screens::ScreenNames names =
        screens::MakeScreenNames(config.ScreenDir, menu.kind->stem, level_text);
    screens->push_back({menu.kind, plain ? names.plain : names.color, names.color == names.plain,
                        std::move(plain ? composed.plain : composed.color)});
  }
  return stop::NoFailure();
}

}  // namespace talvorik::view
