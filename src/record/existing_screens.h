// The optional check that ends a run when a colour screen for the level
// already exists.
#pragma once

#include <string>

#include "shared/menu_kind.h"
#include "shared/run_config.h"

namespace talvorik::record {

// The name the check looks for: the menu's stem, the level text and ".CLR".
std::string ScreenSearchName(const shared::MenuKind& kind,
                             const std::string& level_text);

// The path the check tries for file_name inside one element of the
// directory list: the element, a "/" unless it already ends in "/", "\" or
// ":", then file_name; an empty element gives "/" + file_name.
std::string SearchCandidate(const std::string& element,
                            const std::string& file_name);

// The path of the first candidate that names an existing file that is not
// a directory: first file_name itself, then file_name inside each element
// of dir_list (elements separated by ";"). Empty when there is none.
std::string FindInDirList(const std::string& file_name,
                          const std::string& dir_list);

// For each menu switched on, in the order main, file, message, looks for its
// colour screen of this level with FindInDirList over ScreenDir, and yields
// the first one found; empty when there is none. Changes nothing.
std::string FindExistingScreen(char main_switch, char file_switch,
                               char message_switch, const shared::RunConfig& config,
                               const std::string& level_text);

// Looks for the colour screens as FindExistingScreen does. A hit ends the
// run at once with exit status 0, writing nothing; without a hit it writes
// the run record and returns.
void CheckExistingScreens(char main_switch, char file_switch,
                          char message_switch, const shared::RunConfig& config,
                          const std::string& level_text);

}  // namespace talvorik::record
