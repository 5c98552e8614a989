// The order of one run.
#pragma once

#include <string>

#include "stop/failure.h"

namespace talvorik::run {

// How a run ended: normally, stopped by the existing-screen check (it then writes nothing), or by
// the failure of a file operation.
struct [[nodiscard]] RunEnd {
  bool stopped_by_check = false;
  stop::Failure failure;
};

// Runs the configuration, the optional existing-screen check and the screens of every enabled menu,
// in that order, then flushes the screen directory once. After a failure no temporary file of the
// run is left: the files it had finished are in place and every other one is as it was before the
// run. Reports nothing.
RunEnd RunGenerator(const std::string& config_file, const std::string& level_text);

}  // namespace talvorik::run
