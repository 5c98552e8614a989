// What talvorik-lint reads: the level from its command line, the
// configuration file and the definition files of the menus switched on,
// each as the generator reads it and as it stands in the file.
#pragma once

#include <string>
#include <vector>

#include "run/config_lines.h"
#include "shared/menu_block.h"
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

// The level given as argument.
LintLevel GivenLevel(const std::string& argument);

// The configuration file as the text reader finds it: its first 28 lines
// whole, however long, and where a byte 26 ended the text.
struct ConfigText {
  std::vector<std::string> lines;  // index i holds line i + 1
  int end_of_text_line = 0;        // the line holding a byte 26, 0 if none
};

// The configuration as the generator reads it, and as it stands in the file.
struct LintedConfig {
  std::string file;  // the name given on the command line
  ConfigText text;
  shared::RunConfig config;
};

// What the lint's readers return for a file that is not opened at all: a
// FIFO, device or socket, whose opening or reading could wait without end.
inline constexpr int kNotRegularFile = -1;

// Why the file named path could not be read, in words: the reason of the
// errno value cause, or for kNotRegularFile what the file is instead. A
// file that does not exist while its directory holds the name in another
// case is told with that name and the mv command that mends it.
std::string UnreadReason(const std::string& path, int cause);

// The errno value that explains failure, for UnreadReason: its errno, or
// EIO when it carries none; 0 for no failure.
int UnreadCause(const stop::Failure& failure);

// Reads the configuration file named file_name the way the generator does,
// name cut to 79 bytes included. Returns 0, kNotRegularFile without opening
// it, or the errno value of the first file operation that failed.
int ReadLintedConfig(const std::string& file_name, LintedConfig* linted);

// Line n of the configuration file, whole; empty when the file ended first.
std::string ConfigLine(const LintedConfig& linted, int n);

// A menu switched on in the configuration.
struct LintMenu {
  const run::MenuConfigLines* lines;  // its kind, name and configuration lines
  shared::MenuBlock block;
};

// The menus that the configuration switches on, in the order of the run.
std::vector<LintMenu> EnabledMenus(const shared::RunConfig& config);

// A menu definition file as the generator reads it, and as it stands.
struct DefinitionText {
  std::string file;                // the name the generator opens
  bool special = false;            // a FIFO, device or socket: not opened
  std::vector<std::string> lines;  // as the scan reads them, cut at 255
  std::vector<std::string> whole;  // the same lines uncut
  // A byte 26 ends the text: the line and column where it stands (line 0
  // when there is none), and the lines after it, never read by the scan,
  // as it would read them.
  int end_of_text_line = 0;
  std::size_t end_of_text_column = 0;
  std::vector<std::string> past_end;
};

// Reads the menu's definition file the way the scan does, and what stands
// past a byte 26. A file that exists as something else than a regular file
// or a directory is not opened: text->special tells so, with no failure.
// Otherwise returns no failure, or the first file operation that failed,
// at the code location of the scan's own open, end test, read or close.
stop::Failure ReadDefinitionText(const shared::RunConfig& config, const shared::MenuKind& kind,
                                 DefinitionText* text);

}  // namespace talvorik::lint
