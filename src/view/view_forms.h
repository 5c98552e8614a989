// The forms of the view, each run on a configuration already read. None
// writes into the board; a definition file that cannot be read ends the
// process with talvorik's failure report and status before anything is
// shown or written.
#pragma once

#include <string>

#include "shared/run_config.h"

namespace talvorik::view {

// Exit statuses of the view besides talvorik's error numbers.
inline constexpr int kViewShown = 0;
inline constexpr int kViewNotWritten = 1;  // output or conversion failed
inline constexpr int kViewUsage = 2;       // wrong command line, no --png

// The screens on standard output: with raw their exact bytes with no
// heading; else each under a heading line as the caller's terminal of rows
// lines shows it (view/screen_text.h), in UTF-8 with colour sequences made
// here.
int ShowScreens(const shared::RunConfig& config, const std::string& level_text,
                bool plain, bool raw, int rows);

// One HTML page per menu (main.html, file.html, message.html) and
// index.html, written into directory, which is created when missing; each
// page shows its screen as the caller's terminal of rows lines does.
int WritePages(const shared::RunConfig& config, const std::string& level_text,
               bool plain, const std::string& directory, int rows);

// One PNG picture per menu (main.png, file.png, message.png), written into
// directory, which is created when missing.
int WritePictures(const shared::RunConfig& config, const std::string& level_text,
                  bool plain, const std::string& directory);

// For each menu, its bands of levels and the entries each band adds.
int ShowLevels(const shared::RunConfig& config);

}  // namespace talvorik::view
