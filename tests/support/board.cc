/*
 * Lays out on disk what a run of the tool reads, either from a Board built in memory or from a
 * golden case's folder. GoldenCases finds the cases by folder name, and CopyGoldenBoard gives a
 * case the same layout under a root as Board::Write does.
 */
#include "support/board.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// Board::Write pairs these names with its menu texts by index, so both lists must keep the same
// order.
constexpr const char* kMenuFiles[] = {"SFMAIN.MNU", "SFFILE.MNU", "SFMSG.MNU"};
constexpr const char* kLevelFolderPrefix = "at-";

std::string GoldenRoot() {
  return std::string(TALVORIK_SOURCE_DIR) + "/tests/screens/golden";
}

}  // namespace

std::vector<std::string> SampleConfigLines() {
  return {"menus/",   "screens/", "MAIN",    "FILE",    "MESSAGE",
          "Main Menu", "DOUBLE",  "YELLOW",  "LTBLUE",  "LTCYAN",
          "WHITE",     "GREY",    "File Area", "SINGLE", "WHITE",
          "GREEN",     "LTGREEN", "YELLOW",  "BROWN",   "Message Base",
          "NONE",      "PINK",    "RED",     "CYAN",    "LTCYAN",
          "BLUE",      "N",       "1"};
}

std::string DefinitionLineText(char key, const std::string& description,
                               const std::string& level, int level_column) {
  // With key 'A', description "Read" and level column 34, the text before the level is 4 + 7 = 11
  // bytes and is padded to 33, so the level starts at column 34. A longer text is not cut: the
  // level then follows it directly and stands further right.
  std::string line = "   ";
  line += key;
  line += " " + description + ",,";
  if (line.size() < static_cast<std::size_t>(level_column - 1))
    line.resize(static_cast<std::size_t>(level_column - 1), ' ');
  return line + level + ",";
}

std::string DefinitionLine(char key, const std::string& description,
                           const std::string& level, int level_column) {
  return DefinitionLineText(key, description, level, level_column) + "\r\n";
}

void Board::Write(const std::string& root) const {
  WriteFile(root + "/talvorik.cfg", CrLfLines(config));
  const std::string* menus[] = {&main_menu, &file_menu, &message_menu};
  // WriteFile creates menus/ on the way; the mkdir after the loop matters when all three files are
  // missing, and otherwise fails unnoticed because the folder exists.
  for (std::size_t i = 0; i < std::size(menus); ++i)
    if (std::find(missing.begin(), missing.end(), kMenuFiles[i]) == missing.end())
      WriteFile(root + "/menus/" + kMenuFiles[i], *menus[i]);
  ::mkdir((root + "/menus").c_str(), 0755);
  ::mkdir((root + "/screens").c_str(), 0755);
}

RunResult Board::Run(const std::string& root) const {
  Write(root);
  return RunTool({"talvorik.cfg", level}, {.cwd = root});
}

std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> cases;
  const std::string prefix = kLevelFolderPrefix;
  for (const auto& board : ListDir(GoldenRoot())) {
    const std::string board_dir = GoldenRoot() + "/" + board;
    // The entries come sorted as text, so "at-100" stands before "at-20".
    for (const auto& entry : ListDir(board_dir)) {
      // Skips the board's own talvorik.cfg and menus/; "at-20" passes and leaves "20" as the
      // level.
      if (!entry.starts_with(prefix)) continue;
      const std::string level = entry.substr(prefix.size());
      cases.push_back({board + " at " + level, board_dir, level, board_dir + "/" + entry});
    }
  }
  return cases;
}

void CopyGoldenBoard(const GoldenCase& golden, const std::string& root) {
  WriteFile(root + "/talvorik.cfg", ReadFile(golden.board_dir + "/talvorik.cfg"));
  for (const auto& name : ListDir(golden.board_dir + "/menus"))
    WriteFile(root + "/menus/" + name, ReadFile(golden.board_dir + "/menus/" + name));
  ::mkdir((root + "/screens").c_str(), 0755);
}
