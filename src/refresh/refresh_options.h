// The command line of talvorik-refresh.
#pragma once

#include <string>
#include <vector>

#include "board/screen_directory.h"
#include "cli/command_line.h"

namespace talvorik::refresh {

struct RefreshOptions {
  bool check = false;                              // -n, --check
  bool quiet = false;                              // -q, --quiet
  int leftover_minutes = board::kLeftoverMinutes;  // --leftover-age
  std::string config_file;
  std::vector<std::string> levels;  // level texts; empty: the levels in use
};

// What talvorik-refresh tells about itself, and its options.
extern const cli::ToolDescription kRefreshTool;

// The options of a command line read by kRefreshTool's rules, and its operands: CONFIG, then
// levels, each a LEVEL (any text that names no directory, kept as typed, as talvorik keeps it) or,
// before "--", an argument with ".." a range FROM..TO (every level from FROM to TO, both included,
// as decimal text). Returns the empty text, or what is wrong with the command line.
std::string ReadRefreshOptions(const cli::CommandLine& line, RefreshOptions* options);

}  // namespace talvorik::refresh
