/*
 * Compares the linted configuration line by line with each other node's, but only where both put
 * their screens in one directory. The others are not compared among themselves, so every finding
 * stands on a line of the linted file.
 */
#include "lint/node_configs.h"

#include <filesystem>
#include <system_error>

#include "file/file.h"
#include "run/config_lines.h"

namespace talvorik::lint {

namespace {

// The directory a ScreenDir prefix puts the screens in.
std::string ScreenDirectoryOf(const shared::RunConfig& config) {
  // The added x takes the place of a screen's file name, so the prefixes SCR/ and SCR/A both give
  // the directory SCR.
  return file::DirectoryPart(config.ScreenDir + "x");
}

// Equal text suffices even when the directory does not exist. Otherwise the file system decides,
// which also matches two spellings or a symbolic link, and a failed query counts as different.
bool SameScreenDirectory(const LintedConfig& one, const LintedConfig& other) {
  if (one.config.ScreenDir == other.config.ScreenDir) return true;
  std::error_code error;
  return std::filesystem::equivalent(ScreenDirectoryOf(one.config), ScreenDirectoryOf(other.config),
                                     error) &&
         !error;
}

}  // namespace

std::vector<Finding> CheckOtherNodes(const LintedConfig& linted,
                                     const std::vector<LintedConfig>& others) {
  std::vector<Finding> findings;
  for (const LintedConfig& other : others) {
    if (!SameScreenDirectory(linted, other)) continue;
    for (int n = 1; n <= run::kConfigLines; ++n) {
      // The screen directory is the same, however its line names it.
      if (n == run::kNodeTagLine || n == run::kScreenDirLine) continue;
      // ConfigLine gives empty text past the end of a file, so a missing line equals a blank one,
      // and a shorter file differs only where the other holds text.
      const std::string here = ConfigLine(linted, n);
      const std::string there = ConfigLine(other, n);
      if (here == there) continue;
      findings.push_back(
          {linted.file, n,
           Shown(other.file) + " names the same screen directory, " +
               Quoted(ScreenDirectoryOf(linted.config)) + ", but holds " + Quoted(there) +
               " on line " + std::to_string(n) + ", not " + Quoted(here) +
               ": both nodes write the same screens, so each level's screens are what the "
               "node that wrote them last gives; make line " +
               std::to_string(n) + " the same in both (only line " +
               std::to_string(run::kNodeTagLine) + ", the node tag, is each node's own)"});
    }
  }
  return findings;
}

}  // namespace talvorik::lint
