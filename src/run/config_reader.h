// Reading the 28-line configuration file.
#pragma once

#include <string>

#include "run_config.h"

// Capacities of the configuration values.
inline constexpr std::size_t kTextCapacity = 255;
inline constexpr std::size_t kTitleCapacity = 75;
inline constexpr std::size_t kNameCapacity = 8;

// Reads the configuration file named file_name (cut to 79 bytes) and closes
// it. No content makes it fail: short files, overlong values and unknown
// names are all read as they stand. A failed open, read or close ends the
// run through the failure stop.
RunConfig ReadConfig(const std::string& file_name);
