// The level, the configuration and the definition files, each as the generator takes it and as it
// stands.
#pragma once

#include <string>
#include <vector>

#include "run/config_lines.h"
#include "shared/menu_kind.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::lint {

// The level of the command line, when one was given.
struct LintLevel {
  bool given = false;
  std::string argument;  // as typed
  std::string text;      // as the run keeps it (LevelTextOf)
};

// The configuration file as the generator reads it, and its first 28 lines up to the end of its
// text as they stand, whole however long.
struct LintedConfig {
  std::string file;                // the name given on the command line
  std::vector<std::string> lines;  // index i holds line i + 1
  int end_of_text_line = 0;        // the line holding a byte 26, 0 if none
  shared::RunConfig config;
};

// The cause of a FIFO, device or socket left unopened, since opening or reading it could wait
// without end.
inline constexpr int kNotRegularFile = -1;

// Why the file named path could not be read (cause: an errno value or kNotRegularFile), in words; a
// missing file whose name stands beside it in another case is told with the mv command that mends
// it.
std::string UnreadReason(const std::string& path, int cause);

// The errno value that explains failure: its errno, or EIO when it carries none; 0 for no failure.
int UnreadCause(const stop::Failure& failure);

// Reads the configuration file as the generator does. Returns 0, kNotRegularFile without opening
// it, or the errno of the failed call.
int ReadLintedConfig(const std::string& file_name, LintedConfig* linted);

// Line n of the configuration file, whole; empty when the file ended first.
std::string ConfigLine(const LintedConfig& linted, int n);

// The configuration lines of the menu of this kind.
const run::MenuConfigLines& ConfigLinesOf(const shared::MenuKind& kind);

// The directory that a run's screens go to: the directory part of their names as cut to 79 bytes,
// the same for every menu.
std::string ScreenDirectoryPath(const shared::RunConfig& config);

// A menu definition file as the generator reads it, and as it stands.
struct DefinitionText {
  std::string file;                // the name the generator opens
  bool special = false;            // a FIFO, device or socket: not opened
  std::vector<std::string> lines;  // as the scan reads them, cut at 255
  std::vector<std::string> whole;  // the same lines uncut
  // Where a byte 26 ends the text (line 0: none), and the lines after it as the scan would read
  // them.
  int end_of_text_line = 0;
  std::size_t end_of_text_column = 0;
  std::vector<std::string> past_end;
};

// Reads the menu's definition file as the scan does, and what stands past a byte 26; a special file
// is not opened (text->special, no failure). Fails at the scan's own code location of the open, end
// test, read or close.
stop::Failure ReadDefinitionText(const shared::RunConfig& config, const shared::MenuKind& kind,
                                 DefinitionText* text);

}  // namespace talvorik::lint
