// The three menus of the host and what each one fixes.
#pragma once

struct MenuKind {
  const char* definition_file;  // under MenuDir
  const char* stem;             // first part of the screen file names
  int level_column;             // where the level field of a line begins
};

inline constexpr MenuKind kMainMenu{"SFMAIN.MNU", "MAIN", 34};
inline constexpr MenuKind kFileMenu{"SFFILE.MNU", "FILE", 34};
inline constexpr MenuKind kMessageMenu{"SFMSG.MNU", "MSG", 35};
