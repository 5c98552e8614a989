#include "screens/golden_cases.h"

#include <sys/stat.h>

void WriteBoard(const TempDir& dir, const RunSetup& setup) {
  WriteFile(dir / "talvorik.cfg", CrLfLines(setup.config));
  ::mkdir((dir / "screens").c_str(), 0755);
  ::mkdir((dir / "menus").c_str(), 0755);
  if (!setup.main_menu.empty()) WriteFile(dir / "menus/SFMAIN.MNU", setup.main_menu);
  if (!setup.file_menu.empty()) WriteFile(dir / "menus/SFFILE.MNU", setup.file_menu);
  if (!setup.message_menu.empty()) WriteFile(dir / "menus/SFMSG.MNU", setup.message_menu);
}

RunResult RunIn(const TempDir& dir, const RunSetup& setup, const std::string& level) {
  WriteBoard(dir, setup);
  return RunTool({"talvorik.cfg", level}, {.cwd = dir.path()});
}

std::string MenuLine(char key, const std::string& description, const std::string& level,
                     int level_column) {
  return DefinitionLineText(key, description, level, level_column) + "\r\n";
}

std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> cases;

  // Each frame style; an even count, an odd count ending alone, and an
  // unframed menu whose last selected line is followed by passed-over ones.
  RunSetup styles;
  styles.main_menu = MenuLine('F', "File areas", "0") + MenuLine('M', "Message bases", "10") +
                     MenuLine('S', "Sysop menu", "255") + MenuLine('D', "Doors", "20") +
                     MenuLine('G', "Goodbye", "0");
  styles.file_menu = MenuLine('L', "List files", "5") + MenuLine('D', "Download", "20") +
                     MenuLine('U', "Upload", "20");
  styles.message_menu = MenuLine('R', "Read messages", "0", 35) + MenuLine('E', "Enter a message", "10", 35) +
                        MenuLine('Q', "Quit to main", "0", 35) + MenuLine('K', "Kill a message", "100", 35);
  cases.push_back({"styles", styles, "20"});

  // Open left lines at the end of the scan, framed and unframed, and a menu
  // with nothing selected.
  RunSetup open;
  open.main_menu = MenuLine('A', "One", "0") + MenuLine('B', "Two", "0") + MenuLine('C', "Three", "0") +
                   MenuLine('X', "Hidden", "99") + MenuLine('Y', "Hidden too", "99");
  open.file_menu = MenuLine('X', "Hidden", "30") + MenuLine('Y', "Hidden too", "21");
  open.message_menu = MenuLine('A', "Alone in the left column", "1", 35) +
                      MenuLine('X', "Hidden", "50", 35);
  cases.push_back({"open_lines", open, "20"});

  // Entries that overflow their column, long and odd titles, unknown
  // names, empty keys and descriptions, irregular lines.
  RunSetup odd;
  odd.config[5] = std::string(60, 'T');
  odd.config[12] = "An odd title";
  odd.config[13] = "Single";  // unknown style: unframed
  odd.config[19] = std::string(75, 'W');
  odd.config[8] = "MAGENTA";  // unknown colour: no sequence
  odd.main_menu = "   L " + std::string(40, 'l') + ",,                             0,\r\n" +
                  MenuLine('r', "Right column overflowing", "0") +
                  "   A " + std::string(70, 'a') + ",,  0,\r\n";
  odd.file_menu = MenuLine(' ', "Blank key", "0") + "   K no double comma        0,\r\n" + "ab\r\n" +
                  "   Z ...  .. Dots go,,          0,";
  odd.message_menu = std::string(300, 'x') + "\r\n" + MenuLine('N', "After a long line", "0", 35) +
                     "\x1a" + MenuLine('Z', "After byte 26", "0", 35);
  cases.push_back({"irregular", odd, "20"});

  // A level that is not a number is level 0; a negative level selects only
  // negative lines; hexadecimal levels.
  RunSetup levels;
  levels.config[3] = levels.config[4] = "off";
  levels.main_menu = MenuLine('Z', "Level zero", "0") + MenuLine('N', "Negative", "-5") +
                     MenuLine('H', "Hex twenty", "$14") + MenuLine('P', "Positive", "1") + "\r\n";
  cases.push_back({"level_ABC", levels, "ABC"});
  cases.push_back({"level_minus", levels, "-1"});
  cases.push_back({"level_hex", levels, "$14"});
  return cases;
}

std::string GoldenDir(const char* name) {
  return std::string(TALVORIK_SOURCE_DIR) + "/tests/screens/golden/" + name;
}
