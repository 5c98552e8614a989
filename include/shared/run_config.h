// The configuration of one run, as read from the 28-line configuration file.
#pragma once

#include <string>

#include "shared/menu_block.h"

namespace talvorik::shared {

// Every value is held exactly as read; nothing here is validated. A menu
// switch is 'Y' when its keyword line turned it on and 'N' otherwise.
struct RunConfig {
  std::string MenuDir;    // line 1: prefix of the definition file names
  std::string ScreenDir;  // line 2: prefix of the screen file names
  char MainSwitch = 'N';     // line 3 ("MAIN")
  char FileSwitch = 'N';     // line 4 ("FILE")
  char MessageSwitch = 'N';  // line 5 ("MESSAGE")
  MenuBlock MainBlock;     // lines 6 to 12
  MenuBlock FileBlock;     // lines 13 to 19
  MenuBlock MessageBlock;  // lines 20 to 26
  std::string CheckExisting;  // line 27: its first character, or empty
  std::string NodeTag;        // line 28
};

}  // namespace talvorik::shared
