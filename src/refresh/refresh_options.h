// The command line of talvorik-refresh.
#pragma once

#include <string>
#include <vector>

#include "cli/standard_options.h"

namespace talvorik::refresh {

struct RefreshOptions {
  bool help = false;
  bool version = false;
  bool check = false;  // -n, --check
  bool quiet = false;  // -q, --quiet
  std::string config_file;
  std::vector<std::string> levels;  // level texts; empty: the levels in use
};

// Reads the options, which stand before CONFIG, and the arguments: CONFIG,
// then levels, each a LEVEL (kept as typed, as talvorik keeps it) or
// FROM..TO (every level from FROM to TO, both included, as decimal text).
// A level must be a number by talvorik's number rule. Returns the empty
// text, or what is wrong with the command line.
std::string ParseRefreshOptions(int argc, char** argv, RefreshOptions* options);

// The level texts of one level argument appended to *levels, each once;
// the empty text, or what is wrong with the argument.
std::string AddLevelArgument(const std::string& argument,
                             std::vector<std::string>* levels);

// What --help and --version tell of talvorik-refresh.
extern const cli::ToolDescription kRefreshTool;

// The line that follows a command-line error on standard error.
std::string RefreshTryHelp();

}  // namespace talvorik::refresh
