// Reading the 28-line configuration file.
#pragma once

#include <string>

#include "run/config_lines.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::run {

// The second command-line argument as the run keeps it: its first
// kTextCapacity bytes, exactly as typed. Never fails.
std::string LevelTextOf(const std::string& argument);

// Reads the configuration file named file_name (cut to 79 bytes) into
// *config, each line into its slot (ConfigSlotOf), and closes it. No
// content makes it fail: short files, overlong values and unknown names are
// all read as they stand. The first failed open, read or close is returned
// (with the errno value behind it, for tools that name it); after a failed
// read the file is only released.
stop::Failure ReadConfig(const std::string& file_name, shared::RunConfig* config);

}  // namespace talvorik::run
