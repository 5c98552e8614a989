// The golden cases: whole runs whose screens are kept under
// tests/screens/golden/<name>/, and the boards they run on.
// TALVORIK_UPDATE_GOLDEN=1 makes the screen writer's test rewrite them.
#pragma once

#include <string>
#include <vector>

#include "support/test_support.h"

// A board with the sample configuration, changed where a case says; a
// definition file left empty is not written.
struct RunSetup {
  std::vector<std::string> config = SampleConfigLines();
  std::string main_menu, file_menu, message_menu;
};

// Writes talvorik.cfg, menus/ with the definition files and an empty
// screens/ into dir.
void WriteBoard(const TempDir& dir, const RunSetup& setup);

// Writes the board into dir and runs talvorik there at level.
RunResult RunIn(const TempDir& dir, const RunSetup& setup, const std::string& level);

// A definition line ended by CR LF (DefinitionLineText).
std::string MenuLine(char key, const std::string& description, const std::string& level,
                     int level_column = 34);

struct GoldenCase {
  const char* name;
  RunSetup setup;
  const char* level;
};

std::vector<GoldenCase> GoldenCases();

// Where a case's screens are kept.
std::string GoldenDir(const char* name);
