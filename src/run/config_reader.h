// Reading the 28-line configuration file.
#pragma once

#include <string>

#include "run/config_lines.h"
#include "shared/run_config.h"
#include "stop/code_locations.h"

namespace talvorik::run {

// The second command-line argument as the run keeps it: its first
// kTextCapacity bytes, exactly as typed. Never fails.
std::string LevelTextOf(const std::string& argument);

// Reads the configuration file named file_name (cut to 79 bytes), each
// line into its slot (ConfigSlotOf), and closes it. No content makes it
// fail: short files, overlong values and unknown names are all read as they
// stand. A failed open, read or close ends the
// run through the failure stop.
shared::RunConfig ReadConfig(const std::string& file_name);

// The first failed file operation of TryReadConfig: its error number (0
// when none failed), where it was detected, and the errno value behind it.
struct ConfigFailure {
  int error = 0;
  stop::CodeLocation where{};
  int os_errno = 0;
};

// ReadConfig without the failure stop, for tools that must go on: reads
// into *config exactly as ReadConfig does and stops at the first failed
// file operation, whose failure it returns.
ConfigFailure TryReadConfig(const std::string& file_name, shared::RunConfig* config);

}  // namespace talvorik::run
