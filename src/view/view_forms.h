// The screens a run of talvorik would write, composed in memory by its own
// code, and the view's forms of them. None writes into the board.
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

// Appends the definition files of every menu the configuration switches
// on, in the order of the run, to *menus; a file that cannot be read is
// returned as the failure talvorik would stop with.
stop::Failure ReadMenuDefinitions(const shared::RunConfig& config,
                                  std::vector<MenuDefinitions>* menus);

// One screen of one menu.
struct ViewedScreen {
  const shared::MenuKind* kind = nullptr;
  std::string file;          // the name talvorik writes it under (cut to 79)
  bool shares_file = false;  // the colour and plain screens' names are one
  std::string bytes;         // exactly the bytes talvorik writes
};

// Appends the colour screens (plain: the plain screens) of every menu the
// configuration switches on, for level_text, to *screens; fails as
// ReadMenuDefinitions does.
stop::Failure ViewScreens(const shared::RunConfig& config, const std::string& level_text,
                          bool plain, std::vector<ViewedScreen>* screens);

// Exit statuses of the view besides talvorik's error numbers.
inline constexpr int kViewShown = 0;
inline constexpr int kViewNotWritten = 1;  // a file in the directory, or a picture, failed

// The screens on standard output: with raw their exact bytes; else each
// under a heading line as the caller's terminal of rows lines shows it
// (ScreenText). Returns kViewShown or, when standard output cannot take
// them, talvorik's error number for the reason, told on standard error.
int ShowScreens(const std::vector<ViewedScreen>& screens, bool raw, int rows);

// One HTML page per menu (main.html, ...) and index.html into directory,
// made when missing, each as the caller's terminal of rows lines shows it.
// Returns kViewShown, or kViewNotWritten after telling what failed.
int WritePages(const std::vector<ViewedScreen>& screens, const std::string& level_text,
               const std::string& directory, int rows);

// One PNG picture per menu (main.png, ...) into directory, made when
// missing; returns as WritePages does.
int WritePictures(const std::vector<ViewedScreen>& screens, const std::string& directory);

// For each menu, its bands of levels and the entries each band adds, on
// standard output; returns as ShowScreens does.
int ShowLevels(const std::vector<MenuDefinitions>& menus);

}  // namespace talvorik::view
