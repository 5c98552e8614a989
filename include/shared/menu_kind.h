// The three menus of the host and what each one fixes.
#pragma once

namespace talvorik::shared {

struct MenuKind {
  const char* definition_file;  // under MenuDir
  const char* stem;             // first part of the screen file names
  int level_column;             // where the level field of a line begins
  const char* name;             // the menu as the tools name it to the sysop
};

inline constexpr MenuKind kMainMenu{"SFMAIN.MNU", "MAIN", 34, "main"};
inline constexpr MenuKind kFileMenu{"SFFILE.MNU", "FILE", 34, "file"};
inline constexpr MenuKind kMessageMenu{"SFMSG.MNU", "MSG", 35, "message"};

}  // namespace talvorik::shared
