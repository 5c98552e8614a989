// The screens a run of talvorik would write, composed in memory by its own code, and the view's
// forms of them. None writes into the board.
#pragma once

#include <string>
#include <vector>

#include "shared/menu_kind.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::view {

// One menu's block and definition file, as the generator reads its lines.
struct MenuDefinitions {
  const shared::MenuKind* kind = nullptr;
  const shared::MenuBlock* block = nullptr;
  std::vector<std::string> lines;
};

// Appends the definition files of every menu the configuration switches on, in the order of the
// run, to *menus; a file that cannot be read is returned as the failure talvorik would stop with.
stop::Failure ReadMenuDefinitions(const shared::RunConfig& config,
                                  std::vector<MenuDefinitions>* menus);

// One screen of one menu.
struct ViewedScreen {
  const shared::MenuKind* kind = nullptr;
  std::string file;          // the name talvorik writes it under (cut to 79)
  bool shares_file = false;  // the colour and plain screens' names are one
  std::string bytes;         // exactly the bytes talvorik writes
};

// The colour screens (plain: the plain screens) of the menus for level_text, under ScreenDir's
// names. Never fails.
std::vector<ViewedScreen> ViewScreens(const shared::RunConfig& config,
                                      const std::vector<MenuDefinitions>& menus,
                                      const std::string& level_text, bool plain);

// The screens' text for standard output: with raw their exact bytes; else each under a heading line
// as the caller's terminal of rows lines shows it (ScreenText). Never fails.
std::string ScreensText(const std::vector<ViewedScreen>& screens, bool raw, int rows);

// For each menu, its bands of levels and the entries each band adds.
std::string LevelsText(const std::vector<MenuDefinitions>& menus);

// Into directory, made as by mkdir -p, one HTML page per menu (main.html, ...), as the caller's
// terminal of rows lines shows it, then index.html; with pictures, one PNG per menu (main.png, ...)
// instead. Returns the empty text, or what failed; the files written before it stay.
std::string WriteFiles(const std::vector<ViewedScreen>& screens, bool pictures,
                       const std::string& level_text, const std::string& directory, int rows);

}  // namespace talvorik::view
