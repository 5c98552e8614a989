// What a configuration makes of a run, beside the RunConfig it was read
// into: which menus the run writes and whether the existing-screen check is
// on. Every layer asks these here.
#pragma once

#include <vector>

#include "shared/menu_block.h"
#include "shared/menu_kind.h"
#include "shared/run_config.h"

namespace talvorik::shared {

// The value of a menu switch that its keyword line turned on.
inline constexpr char kSwitchOn = 'Y';
inline constexpr char kSwitchOff = 'N';

// The value of line 27 that turns the existing-screen check on.
inline constexpr char kCheckOn[] = "Y";

// True when the menu switch is on.
inline bool SwitchIsOn(char menu_switch) { return menu_switch == kSwitchOn; }

// True when the run looks for existing colour screens before it writes.
inline bool CheckIsOn(const RunConfig& config) {
  return config.CheckExisting == kCheckOn;
}

// A menu that the configuration switches on, with its block.
struct RunMenu {
  const MenuKind* kind;
  const MenuBlock* block;  // points into the configuration
};

// The menus whose screens a run writes, in the order it writes them: main,
// file, message, each only when its switch is on.
inline std::vector<RunMenu> MenusOfRun(const RunConfig& config) {
  const RunMenu all[] = {{&kMainMenu, &config.MainBlock},
                         {&kFileMenu, &config.FileBlock},
                         {&kMessageMenu, &config.MessageBlock}};
  const char switches[] = {config.MainSwitch, config.FileSwitch,
                           config.MessageSwitch};
  std::vector<RunMenu> menus;
  for (std::size_t i = 0; i < std::size(all); ++i)
    if (SwitchIsOn(switches[i])) menus.push_back(all[i]);
  return menus;
}

}  // namespace talvorik::shared
