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

// The screens on standard output: as UTF-8 under a heading line each, or
// with raw their exact bytes with no heading.
int ShowScreens(const shared::RunConfig& config, const std::string& level_text,
                bool plain, bool raw);

// One HTML page per menu (main.html, file.html, message.html) and
// index.html, written into directory, which is created when missing.
int WritePages(const shared::RunConfig& config, const std::string& level_text,
               bool plain, const std::string& directory);

// One PNG picture per menu (main.png, file.png, message.png), written into
// directory, which is created when missing.
int WritePictures(const shared::RunConfig& config, const std::string& level_text,
                  bool plain, const std::string& directory);

// For each menu, its bands of levels and the entries each band adds.
int ShowLevels(const shared::RunConfig& config);

}  // namespace talvorik::view
