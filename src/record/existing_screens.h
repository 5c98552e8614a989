// The optional check that ends a run when a colour screen of the level exists.
#pragma once

#include <string>

#include "shared/menu_kind.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::record {

// The name the check looks for: the menu's stem, the level text and ".CLR".
std::string ScreenSearchName(const shared::MenuKind& kind, const std::string& level_text);

// The path the check tries for file_name in one element of the directory list: the element (maybe
// empty), the system's separator ("/", on Windows "\") unless the element ends in "/", "\" or ":",
// then file_name.
std::string SearchCandidate(const std::string& element, const std::string& file_name);

// The path of the first candidate that names an existing file that is not a directory: first
// file_name itself, then file_name inside each element of dir_list (elements separated by ";").
// Empty when there is none.
std::string FindInDirList(const std::string& file_name, const std::string& dir_list);

// The first colour screen of this level that FindInDirList finds over ScreenDir, trying each menu
// switched on in the run's order; empty when there is none. Changes nothing.
std::string FindExistingScreen(const shared::RunConfig& config, const std::string& level_text);

// What the check found: a colour screen of the level, which ends the run with status 0, or none,
// and then the run record's failure, if any.
struct [[nodiscard]] CheckOutcome {
  bool screen_exists = false;
  stop::Failure failure;
};

// FindExistingScreen; without a hit, writes the run record (WriteRunRecord).
CheckOutcome CheckExistingScreens(const shared::RunConfig& config, const std::string& level_text);

}  // namespace talvorik::record
