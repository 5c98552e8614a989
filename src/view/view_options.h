// The command line of talvorik-view.
#pragma once

#include <string>

#include "cli/command_line.h"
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
  ViewForm form = ViewForm::kTerminal;
  bool plain = false;     // the plain screens instead of the colour ones
  std::string directory;  // kHtml and kPng: where the files go
  std::string config_file;
  std::string level_argument;                           // empty for kLevels
  int rows = talvorik::terminal::kDefaultTerminalRows;  // kTerminal and kHtml
  bool rows_given = false;                              // --rows was given
};

// What talvorik-view tells about itself, and its options.
extern const cli::ToolDescription kViewTool;

// The options of a command line: one form at most, --plain and --rows
// where the form has a use for them, then CONFIG and LEVEL (CONFIG alone
// for --levels), and --png only where pictures can be drawn. Returns the
// empty text, or what is wrong.
std::string ReadViewOptions(const cli::CommandLine& line, ViewOptions* options);

}  // namespace talvorik::view
