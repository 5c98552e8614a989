// The order of one run.
#pragma once

#include <string>

#include "stop/failure.h"

namespace talvorik::run {

// The two usage lines, each ended by CR LF.
std::string UsageMessage();

// Shows the usage message on standard error, after clearing the screen when
// standard error is a terminal.
void ShowUsage();

// How a run ended: normally, stopped by the existing-screen check (a colour
// screen of the level exists: the run ends with status 0 and writes
// nothing), or by the failure of a file operation, after which none was
// made.
struct [[nodiscard]] RunEnd {
  bool stopped_by_check = false;
  stop::Failure failure;
};

// Runs the configuration, the optional existing-screen check and the
// screens of every enabled menu, in that order, and returns how the run
// ended. After a failure no temporary file of the run is left (each
// replacement removes its own as it goes): the files it had finished are in
// place and every other one is as it was before the run. Reports nothing:
// the tool's main does.
RunEnd RunGenerator(const std::string& config_file, const std::string& level_text);

}  // namespace talvorik::run
