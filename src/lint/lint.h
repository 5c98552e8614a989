// talvorik-lint: what the generator will silently do with a configuration
// and its menu definition files, told before it happens. Every check reads
// the files with the generator's own readers and judges them by the
// generator's own rules; nothing here writes a file.
#pragma once

#include <string>
#include <vector>

#include "shared/menu_block.h"
#include "shared/menu_kind.h"
#include "shared/run_config.h"

// One thing the generator will do that the sysop probably did not mean.
// line is the line as the generator counts them (a line ends at CR); 0 for
// a finding about the command line.
struct Finding {
  std::string file;
  int line = 0;
  std::string message;
};

// The finding as one output line, without its line end:
// "FILE:LINE: warning: MESSAGE", or "FILE: warning: MESSAGE" for line 0.
std::string FindingLine(const Finding& finding);

// The bytes as they may be shown on a terminal: printable ASCII as it
// stands, every other byte as \xNN (a byte 26 as \x1A).
std::string Shown(const std::string& bytes);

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
  RunConfig config;
};

// Reads the configuration file named file_name the way the generator does,
// name cut to 79 bytes included. Returns 0, or the errno value of the first
// file operation that failed.
int ReadLintedConfig(const std::string& file_name, LintedConfig* linted);

// A menu switched on in the configuration.
struct LintMenu {
  const MenuKind* kind;
  const char* name;  // "main", "file" or "message"
  int block_line;    // the line of the menu's title
  MenuBlock block;
};

// The menus that the configuration switches on, in the order of the run.
std::vector<LintMenu> EnabledMenus(const RunConfig& config);

// The configuration file's own name: longer than 79 bytes it is cut.
std::vector<Finding> CheckConfigName(const std::string& file_name);

// Lone LF line ends, a byte 26 before line 28, fewer than 28 lines.
std::vector<Finding> CheckConfigText(const LintedConfig& linted);

// Lines 3 to 5 that nearly hold their keyword, and no menu switched on.
std::vector<Finding> CheckMenuSwitches(const LintedConfig& linted);

// A menu's title, frame style and colour names.
std::vector<Finding> CheckMenuBlock(const LintedConfig& linted,
                                    const LintMenu& menu);

// Line 27 that looks like a yes but leaves the existing-screen check off.
std::vector<Finding> CheckExistingCheckLine(const LintedConfig& linted);

// MenuDir and ScreenDir: missing directories, a directory without its "/",
// a ScreenDir that holds ";". Only when a menu is switched on. level_text
// goes into the screen names that the messages show.
std::vector<Finding> CheckDirectories(const LintedConfig& linted,
                                      const std::string& level_text);

// Definition, screen and run record file names that are cut at 79 bytes.
// has_level tells whether level_text came from the command line.
std::vector<Finding> CheckFileNames(const LintedConfig& linted, bool has_level,
                                    const std::string& level_text);

// Every check of the configuration file above, its findings in the order
// of its lines.
std::vector<Finding> CheckConfig(const LintedConfig& linted, bool has_level,
                                 const std::string& level_text);

// A level argument that is not a number or is cut.
std::vector<Finding> CheckLevelArgument(const std::string& argument);

// A menu definition file as the generator reads it, and as it stands.
struct DefinitionText {
  std::string file;                // the name the generator opens
  std::vector<std::string> lines;  // as the scan reads them, cut at 255
  std::vector<std::string> whole;  // the same lines uncut
};

// Reads the menu's definition file the way the scan does. Returns 0, or the
// errno value of the first file operation that failed.
int ReadDefinitionText(const RunConfig& config, const MenuKind& kind,
                       DefinitionText* text);

// Every line: blank lines, no description, a level that is not a number, a
// message-menu level one column early, lines cut at 255, lone LF line ends.
std::vector<Finding> CheckDefinitionLines(const DefinitionText& text,
                                          const MenuKind& kind);

// What a menu will show at one level.
struct LevelOutcome {
  std::vector<Finding> findings;  // entries too wide, or no entry at all
  std::string note;               // how many entries the menu shows
};

// Lays the menu out at the level the way the screen writer does and tells
// which entries overflow their column and how many entries there are.
LevelOutcome CheckEntriesAtLevel(const DefinitionText& text,
                                 const LintMenu& menu,
                                 const std::string& level_text);

// The findings ordered by line, those of one line in the order given.
std::vector<Finding> InLineOrder(std::vector<Finding> findings);

// A line that tells without warning: "FILE: note: MESSAGE".
std::string NoteLine(const std::string& file, const std::string& message);

// The closing line: "talvorik-lint: N warnings", and how many files could
// not be read when there were any.
std::string SummaryLine(std::size_t warnings, std::size_t unread_files);
