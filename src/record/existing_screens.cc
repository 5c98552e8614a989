/*
 * Searches for a colour screen of the level that already exists, and writes the run record when
 * there is none. CheckExistingScreens asks FindExistingScreen, which passes one name for each menu
 * of the run to FindInDirList, and that tests the paths SearchCandidate builds. The first hit ends
 * the whole search; an empty path means no hit.
 */
#include "record/existing_screens.h"

#include <algorithm>

#include "file/file.h"
#include "record/run_record.h"
#include "shared/menu_kind.h"
#include "shared/run_menus.h"

namespace talvorik::record {

static bool IsHit(const std::string& path) {
  const file::PathAttributes attributes = file::QueryAttributes(path);
  return attributes.exists && !attributes.is_directory;
}

std::string ScreenSearchName(const shared::MenuKind& kind, const std::string& level_text) {
  return std::string(kind.stem) + level_text + ".CLR";
}

std::string SearchCandidate(const std::string& element, const std::string& file_name) {
  // An empty element, as between the semicolons of "A;;B", gives a path that starts with the
  // separator, so it means the root and not the current directory.
  if (element.empty()) return file::kDirectorySeparator + file_name;
  const char last = element.back();
  if (last == '/' || last == '\\' || last == ':') return element + file_name;
  return element + file::kDirectorySeparator + file_name;
}

std::string FindInDirList(const std::string& file_name, const std::string& dir_list) {
  if (IsHit(file_name)) return file::CutFileName(file_name);
  // A ";" at the very end opens no further element.
  for (std::size_t start = 0; start < dir_list.size();) {
    // Without a further ";" find returns npos, which min turns into the list's size; start then
    // passes the end and the loop stops.
    const std::size_t end = std::min(dir_list.find(';', start), dir_list.size());
    const std::string candidate = SearchCandidate(dir_list.substr(start, end - start), file_name);
    if (IsHit(candidate)) return file::CutFileName(candidate);
    start = end + 1;
  }
  return std::string();
}

std::string FindExistingScreen(const shared::RunConfig& config, const std::string& level_text) {
  for (const shared::RunMenu& menu : shared::MenusOfRun(config)) {
    std::string found = FindInDirList(ScreenSearchName(*menu.kind, level_text), config.ScreenDir);
    if (!found.empty()) return found;
  }
  return std::string();
}

CheckOutcome CheckExistingScreens(const shared::RunConfig& config, const std::string& level_text) {
  // A hit returns before WriteRunRecord, so the record of an earlier run stays as it is.
  if (!FindExistingScreen(config, level_text).empty()) return CheckOutcome{true, stop::NoFailure()};
  return CheckOutcome{false, WriteRunRecord(config, level_text)};
}

}  // namespace talvorik::record
