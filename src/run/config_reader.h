// Reading the 28-line configuration file.
#pragma once

#include <string>
#include <vector>

#include "file/text_reader.h"
#include "run/config_lines.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::run {

// The second command-line argument as the run keeps it: its first kTextCapacity bytes, exactly as
// typed. Never fails.
std::string LevelTextOf(const std::string& argument);

// One line of the configuration file as read: whole, and what ended it.
struct ConfigFileLine {
  std::string whole;
  file::TextLineEnd end = file::TextLineEnd::kEndOfFile;
};

// Reads the first kConfigLines lines of the configuration file (its name cut to 79 bytes) into
// *lines, index i holding line i + 1 (empty past the end of the text), and closes it. The first
// failed open, read or close is returned; after a failed read the file is only released.
stop::Failure ReadConfigLines(const std::string& file_name, std::vector<ConfigFileLine>* lines);

// The configuration the lines hold, each value cut to its capacity. Never fails: short files,
// overlong values and unknown names are taken as they stand.
shared::RunConfig ConfigOf(const std::vector<ConfigFileLine>& lines);

// ReadConfigLines, then ConfigOf into *config.
stop::Failure ReadConfig(const std::string& file_name, shared::RunConfig* config);

}  // namespace talvorik::run
