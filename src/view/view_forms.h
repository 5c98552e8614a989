// The forms of the view, each run on screens or definition files already
// composed or read (viewed_screens.h), so that a file talvorik cannot read
// is reported by the view's main before anything is shown or written. None
// writes into the board.
#pragma once

#include <string>

#include <vector>

#include "view/viewed_screens.h"

namespace talvorik::view {

// Exit statuses of the view besides talvorik's error numbers.
inline constexpr int kViewShown = 0;
inline constexpr int kViewNotWritten = 1;  // output or conversion failed
inline constexpr int kViewUsage = 2;       // wrong command line, no --png

// The screens on standard output: as UTF-8 under a heading line each, or
// with raw their exact bytes with no heading.
int ShowScreens(const std::vector<ViewedScreen>& screens, bool raw);

// One HTML page per menu (main.html, file.html, message.html) and
// index.html, written into directory, which is created when missing.
int WritePages(const std::vector<ViewedScreen>& screens,
               const std::string& level_text, const std::string& directory);

// One PNG picture per menu (main.png, file.png, message.png), written into
// directory, which is created when missing.
int WritePictures(const std::vector<ViewedScreen>& screens,
                  const std::string& directory);

// For each menu, its bands of levels and the entries each band adds.
int ShowLevels(const std::vector<MenuDefinitions>& menus);

}  // namespace talvorik::view
