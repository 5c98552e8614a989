// The boards the tests run on: a configuration, a level and three menu
// definition files, built from lines or read from a golden case's folder.
#pragma once

#include <string>
#include <vector>

#include "support/test_support.h"

// 28 configuration lines: menus "menus/", screens "screens/", all three
// menus on with distinct styles and colours, the check off, node tag "1".
// Index i holds line i + 1.
std::vector<std::string> SampleConfigLines();

// A menu definition line without its line end: key at column 4,
// description from column 6 ended by ",,", the level field starting at
// level_column and ended by ",".
std::string DefinitionLineText(char key, const std::string& description,
                               const std::string& level, int level_column = 34);

// The same line followed by CR LF, as it stands in a definition file.
std::string DefinitionLine(char key, const std::string& description,
                           const std::string& level, int level_column = 34);

// What one run reads: the configuration lines, the level argument and the
// three definition files (under the configuration's MenuDir, "menus/").
struct Board {
  std::vector<std::string> config = SampleConfigLines();
  std::string level = "20";
  std::string main_menu, file_menu, message_menu;
  // Definition files left out of menus/ ("SFMAIN.MNU", ...).
  std::vector<std::string> missing;

  // Writes talvorik.cfg (CR LF lines), menus/ with the definition files
  // that are not missing, and an empty screens/ into root.
  void Write(const std::string& root) const;

  // Writes the board into root and runs the built talvorik there with the
  // board's level.
  RunResult Run(const std::string& root) const;
};

// One golden case: a board kept as files under tests/screens/golden/<board>/
// (talvorik.cfg and menus/), a level, and the screens a run at that level
// writes, kept in the board's folder at-<level>/.
struct GoldenCase {
  std::string name;        // "<board> at <level>"
  std::string board_dir;   // the folder with talvorik.cfg and menus/
  std::string level;
  std::string screens_dir; // the expected screens
};

// Every golden case, board by board in name order, then level by level.
std::vector<GoldenCase> GoldenCases();

// Copies the case's talvorik.cfg and menus/ into root and makes an empty
// screens/ there.
void CopyGoldenBoard(const GoldenCase& golden, const std::string& root);
