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
inline constexpr int kViewNotWritten = 1;  // a file in the directory, or a picture, failed

// The screens on standard output: with raw their exact bytes with no
// heading; else each under a heading line as the caller's terminal of rows
// lines shows it (view/screen_text.h), in UTF-8 with colour sequences made
// here. Returns kViewShown or, when standard output cannot take them,
// talvorik's error number for the reason, told on standard error.
int ShowScreens(const std::vector<ViewedScreen>& screens, bool raw, int rows);

// One HTML page per menu (main.html, file.html, message.html) and
// index.html, written into directory, which is created when missing; each
// page shows its screen as the caller's terminal of rows lines does.
int WritePages(const std::vector<ViewedScreen>& screens, const std::string& level_text,
               const std::string& directory, int rows);

// One PNG picture per menu (main.png, file.png, message.png), written into
// directory, which is created when missing.
int WritePictures(const std::vector<ViewedScreen>& screens, const std::string& directory);

// For each menu, its bands of levels and the entries each band adds, on
// standard output; returns as ShowScreens does.
int ShowLevels(const std::vector<MenuDefinitions>& menus);

}  // namespace talvorik::view
