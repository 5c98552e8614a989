// The command line of talvorik-view.
#pragma once

#include <string>

#include "cli/standard_options.h"
#include "terminal/caller_screen.h"

namespace talvorik::view {

// What the view shows, and how.
enum class ViewForm {
  kTerminal,  // the screens as UTF-8 under one heading line each
  kRaw,       // the screens' exact bytes, one after the other
  kHtml,      // one HTML page per menu and an index, into a directory
  kPng,       // one picture per menu, into a directory
  kLevels,    // the bands of levels over which the screens stay the same
};

struct ViewOptions {
  bool help = false;
  bool version = false;
  ViewForm form = ViewForm::kTerminal;
  bool plain = false;           // the plain screens instead of the colour ones
  std::string directory;        // kHtml and kPng: where the files go
  std::string config_file;
  std::string level_argument;   // empty for kLevels
  // kTerminal and kHtml: the lines of the caller's terminal.
  int rows = talvorik::terminal::kDefaultTerminalRows;
  bool rows_given = false;      // --rows was given
};

// Reads the options and arguments with getopt_long, which lets options
// stand before or after the arguments. Returns the empty text, or what is
// wrong with the command line (getopt_long has then told of an unknown
// option on standard error itself).
std::string ParseViewOptions(int argc, char** argv, ViewOptions* options);

// What --help and --version tell of talvorik-view: its name, its help
// text, and its status for a wrong command line.
extern const cli::ToolDescription kViewTool;

// The line that follows a command-line error on standard error.
std::string ViewTryHelp();

}  // namespace talvorik::view
