// The order of one run.
#pragma once

#include <string>
#include <vector>

#include "shared/menu_block.h"
#include "shared/menu_kind.h"
#include "shared/run_config.h"

namespace talvorik::run {

// The two usage lines, each ended by CR LF.
std::string UsageMessage();

// Shows the usage message on standard error, after clearing the screen when
// standard error is a terminal.
void ShowUsage();

// An interrupt (Ctrl+C) ends the run at once with exit status 255 and no
// report. A closed pipe on standard output or standard error makes the write
// fail instead of killing the process, so the exit status stays the run's.
void SetUpSignals();

// A menu that the configuration switches on, with its block.
struct RunMenu {
  const shared::MenuKind* kind;
  const shared::MenuBlock* block;  // points into the configuration
};

// The menus whose screens a run writes, in the order it writes them: main,
// file, message, each only when its switch is on.
std::vector<RunMenu> MenusOfRun(const shared::RunConfig& config);

// Runs the configuration, the optional existing-screen check and the
// screens of every enabled menu, in that order. Returns only after a normal
// end; every failure has already ended the process.
void RunGenerator(const std::string& config_file, const std::string& level_text);

}  // namespace talvorik::run
