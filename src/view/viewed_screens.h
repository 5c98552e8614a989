// The screens that a run of talvorik would write, composed in memory by the
// generator's own composition, and nothing written.
#pragma once

#include <string>
#include <vector>

#include "shared/menu_kind.h"
#include "shared/run_config.h"

namespace talvorik::view {

// One screen of one menu.
struct ViewedScreen {
  const shared::MenuKind* kind = nullptr;
  std::string file;          // the name talvorik writes it under (cut to 79)
  bool shares_file = false;  // the colour and plain screens' names are one
  std::string bytes;         // exactly the bytes talvorik writes
};

// The colour screens (plain: the plain screens) of every menu the
// configuration switches on, in the order of the run, for level_text. A
// definition file that cannot be read ends the process with talvorik's
// failure report and status; nothing is written.
std::vector<ViewedScreen> ViewScreens(const shared::RunConfig& config,
                                      const std::string& level_text,
                                      bool plain);

}  // namespace talvorik::view
