// The screens that a run of talvorik would write, composed in memory by the
// generator's own composition, and nothing written.
#pragma once

#include <string>
#include <vector>

#include "shared/menu_kind.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::view {

// One menu's definition file, as the generator reads its lines.
struct MenuDefinitions {
  const shared::MenuKind* kind = nullptr;
  std::vector<std::string> lines;
};

// The definition files of every menu the configuration switches on, in the
// order of the run, into *menus; a file that cannot be read is returned as
// the failure talvorik would stop with.
stop::Failure ReadMenuDefinitions(const shared::RunConfig& config,
                                  std::vector<MenuDefinitions>* menus);

// One screen of one menu.
struct ViewedScreen {
  const shared::MenuKind* kind = nullptr;
  std::string file;          // the name talvorik writes it under (cut to 79)
  bool shares_file = false;  // the colour and plain screens' names are one
  std::string bytes;         // exactly the bytes talvorik writes
};

// The colour screens (plain: the plain screens) of every menu the
// configuration switches on, in the order of the run, for level_text, into
// *screens; fails as ReadMenuDefinitions does, and writes nothing.
stop::Failure ViewScreens(const shared::RunConfig& config, const std::string& level_text,
                          bool plain, std::vector<ViewedScreen>* screens);

}  // namespace talvorik::view
