/*
 * Lists the directory that holds the screens and reads meaning back out of the names in it.
 * ReadScreenDirectory takes the listing once; LevelsInUse and FindLeftovers work on its paths
 * without listing again, so it has to run first. Both match paths against the whole ScreenDir
 * prefix followed by a menu's stem, while the listing uses the directory part alone.
 */
#include "board/screen_directory.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "board/screen_file.h"
#include "file/file.h"
#include "file/replacement.h"
#include "run/config_lines.h"
#include "screens/definition_line.h"
#include "screens/screen_style.h"
#include "shared/menu_kind.h"
#include "shared/run_menus.h"

namespace talvorik::board {

namespace {

// The extensions of the two screens; a cut name keeps a part of one.
constexpr std::size_t kExtensionLength = 4;  // ".CLR", ".BBS"

// A long long, so that its product with an int number of minutes is formed in 64 bits.
constexpr long long kSecondsPerMinute = 60;

// Independent of the menu switches, so that a leftover of a menu since switched off is still
// found.
const shared::MenuKind* const kEveryMenu[] = {&shared::kMainMenu, &shared::kFileMenu,
                                              &shared::kMessageMenu};

// A text shorter than start compares unequal rather than throwing, and an empty start matches
// every text.
bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The text breaks ties between spellings of one level, which brings identical texts side by side
// for std::unique.
bool Precedes(const std::string& a, const std::string& b) {
  const std::int16_t level_a = screens::NumberValue(a);
  const std::int16_t level_b = screens::NumberValue(b);
  return level_a != level_b ? level_a < level_b : a < b;
}

}  // namespace

stop::Failure ReadScreenDirectory(const shared::RunConfig& config, ScreenDirectory* directory) {
  directory->paths.clear();
  const std::string prefix = file::DirectoryPrefix(config.ScreenDir);
  // An empty prefix is listed as ".", but the paths below are built from the prefix itself, so
  // they gain no "./" and still match names made from ScreenDir.
  const std::string listed = prefix.empty() ? std::string(".") : prefix;
  std::vector<std::string> names;
  if (const file::Status status = file::ListDirectory(listed, &names); !status.ok()) {
    if (status.os_errno == ENOENT || status.os_errno == ENOTDIR) return stop::NoFailure();
    return file::FailureOf(status, stop::kNoCodeLocation, listed);
  }
  for (const std::string& name : names) directory->paths.push_back(prefix + name);
  return stop::NoFailure();
}

std::vector<std::string> LevelTextsOfScreenName(const std::string& path,
                                                const std::string& screen_dir,
                                                const std::string& stem) {
  const std::string start = screen_dir + stem;
  if (!StartsWith(path, start) || path.size() > file::kFileNameLimit) return {};
  const std::string rest = path.substr(start.size());
  std::vector<std::string> levels;
  // The level text is what is left once the extension, or as much of it as the cut kept, is taken
  // off; the names it makes must be this very path.
  for (std::size_t cut = 0; cut <= kExtensionLength && cut <= rest.size(); ++cut) {
    // For ScreenDir "scr/", stem "MAIN" and path "scr/MAIN10.CLR", rest is "10.CLR" and a cut of 4
    // leaves "10", whose rebuilt names include the path.
    const std::string level = rest.substr(0, rest.size() - cut);
    if (!screens::IsNumber(level) || level.size() > run::kTextCapacity) continue;
    const screens::ScreenNames names = screens::MakeScreenNames(screen_dir, stem, level);
    if (names.color == path || names.plain == path) levels.push_back(level);
  }
  return levels;
}

std::vector<std::string> LevelsInUse(const shared::RunConfig& config,
                                     const ScreenDirectory& directory) {
  std::vector<std::string> levels;
  for (const shared::RunMenu& menu : shared::MenusOfRun(config))
    for (const std::string& path : directory.paths)
      for (std::string& level : LevelTextsOfScreenName(path, config.ScreenDir, menu.kind->stem))
        levels.push_back(std::move(level));
  // A level is collected once per screen found, so twice for a colour and plain pair; std::unique
  // drops only neighbours and needs the sort first.
  std::sort(levels.begin(), levels.end(), Precedes);
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

std::vector<Leftover> FindLeftovers(const shared::RunConfig& config,
                                    const ScreenDirectory& directory, int minutes) {
  std::vector<Leftover> leftovers;
  const long long now = std::time(nullptr);
  for (const std::string& path : directory.paths) {
    Leftover leftover;
    leftover.path = path;
    if (!file::ReadTemporaryName(path, &leftover.screen, &leftover.maker)) continue;
    const bool of_a_screen = std::any_of(
        std::begin(kEveryMenu), std::end(kEveryMenu), [&](const shared::MenuKind* kind) {
          return StartsWith(leftover.screen, config.ScreenDir + kind->stem);
        });
    if (!of_a_screen) continue;
    leftover.gone = file::TemporaryMakerGone(leftover.maker);
    // A maker on this node that is not gone is still running, so its file must be left alone.
    if (!leftover.gone && file::MadeOnThisNode(leftover.maker)) continue;
    const long long age = now - file::QueryAttributes(path).modified;
    // With minutes at 60 the bound is 3600 seconds: an age of 3599 is not removable, 3600 is. A
    // gone maker needs no waiting. Files below the bound are still returned, so a caller has to
    // check removable before deleting.
    leftover.removable = leftover.gone || age >= minutes * kSecondsPerMinute;
    leftovers.push_back(leftover);
  }
  std::sort(leftovers.begin(), leftovers.end(),
            [](const Leftover& a, const Leftover& b) { return a.path < b.path; });
  return leftovers;
}

// minutes has to be the value given to FindLeftovers, because removable was decided with it and
// the wording follows removable.
std::string LeftBy(const Leftover& leftover, int minutes) {
  const file::TemporaryMaker& maker = leftover.maker;
  std::string words = "process " + std::to_string(maker.pid);
  if (leftover.gone) return words + ", which is gone";
  words += maker.node.empty() ? " on an unknown node" : " on another node, " + maker.node;
  if (maker.pid_namespace != 0) words += " in PID namespace " + std::to_string(maker.pid_namespace);
  return words + (leftover.removable ? ", older than " : ", younger than ") +
         std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

}  // namespace talvorik::board
