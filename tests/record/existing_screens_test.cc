// The existing-screen check, end to end.
#include "record/existing_screens.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "shared/run_config.h"
#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::shared;
using namespace talvorik::record;

namespace fs = std::filesystem;

namespace {

// A run can be started in a tree of the test's own as its root directory
// (chroot), so that what it reaches as "/" is inside that tree.

// Puts the built tool into root at its own path, with its loader and
// libraries when it is linked dynamically, and an empty root/proc.
void CopyToolInto(const std::string& root) {
  std::vector<std::string> files{ToolPath()};
  // ldd names each library with its path ("libc.so.6 => /lib/.../libc.so.6"),
  // and the loader; a static tool has none.
  const RunResult ldd = RunProgram({"/usr/bin/ldd", ToolPath()}, {.cwd = root});
  std::istringstream words(ldd.out);
  for (std::string word; words >> word;)
    if (word.starts_with("/")) files.push_back(word);
  for (const std::string& file : files) {
    std::filesystem::create_directories(root + std::filesystem::path(file).parent_path().string());
    std::filesystem::copy_file(file, root + file);
  }
  std::filesystem::create_directories(root + "/proc");
}

// For RunOptions::before_exec, once the working directory (inside root) is
// set: a private mount namespace of the tool's process alone, /proc (which
// the sanitizers' runtime reads) bound to root/proc there, then root as the
// root directory. The process ends with 127 when a step fails.
std::function<void()> EnterRoot(const std::string& root) {
  return [root] {
    const std::string proc = root + "/proc";
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("/proc", proc.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0 ||
        ::chroot(root.c_str()) != 0)
      ::_exit(127);
  };
}

// A run with the check on, all three menus on and empty definition files,
// unless a case changes the configuration. In its own root the board is
// the root's "board/".
struct CheckRun {
  TempDir dir;
  bool own_root;
  std::string board_dir;
  Board board;

  explicit CheckRun(bool in_own_root = false)
      : own_root(in_own_root), board_dir(in_own_root ? dir / "board" : dir.path()) {
    board.config[26] = "Y";
    board.Write(board_dir);
    if (own_root) CopyToolInto(dir.path());
  }

  RunResult Run(const std::string& level = "20") {
    board.level = level;
    if (!own_root) return board.Run(board_dir);
    board.Write(board_dir);
    return RunProgram({ToolPath(), "talvorik.cfg", board.level},
                      {.cwd = board_dir, .before_exec = EnterRoot(dir.path())});
  }

  // Every file below the directory with its bytes, for "nothing changed".
  std::vector<std::pair<std::string, std::string>> Snapshot() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
      if (entry.is_regular_file())
        files.push_back({entry.path().string(), ReadFile(entry.path().string())});
    std::sort(files.begin(), files.end());
    return files;
  }
};

// Why no run can be started in a root of the test's own here; empty when
// one can.
std::string WhyNoOwnRoot() {
  static const std::string why = [] {
    CheckRun run(true);
    const RunResult result =
        RunProgram({ToolPath(), "--version"},
                   {.cwd = run.board_dir, .before_exec = EnterRoot(run.dir.path())});
    if (result.status == 0) return std::string();
    return "no run in a root of the test's own (chroot, a private mount namespace): status " +
           std::to_string(result.status) + " " + result.err;
  }();
  return why;
}

}  // namespace

TEST(CheckExistingScreens, AnExistingColourScreenEndsTheRunAndChangesNothing) {
  const struct {
    const char* name;
    std::string screen_dir;  // line 2
    std::string existing;    // the colour screen that is already there
  } cases[] = {
      {"current directory", "screens/", "MAIN20.CLR"},
      {"current directory, other screen dir", "elsewhere/", "FILE20.CLR"},
      {"inside a dir ending in /", "screens/", "screens/MSG20.CLR"},
      {"inside a dir without a separator", "screens", "screens/MAIN20.CLR"},
      {"second element of a list", "nowhere;screens/", "screens/FILE20.CLR"},
      {"element ending in a backslash", "screens\\", "screens\\MAIN20.CLR"},
      {"element ending in a colon", "screens:", "screens:MAIN20.CLR"},
      {"read-only screen", "screens/", "screens/MAIN20.CLR"},
  };
  for (const auto& c : cases) {
    CheckRun run;
    run.board.config[1] = c.screen_dir;
    WriteFile(run.dir / "TALV1.DAT", "earlier run record\r\n");
    WriteFile(run.dir / c.existing, "an earlier screen");
    ::chmod((run.dir / c.existing).c_str(), 0444);
    WriteFile(run.dir / "talvorik.cfg", CrLfLines(run.board.config));
    const auto before = run.Snapshot();
    const RunResult result = run.Run();
    EXPECT_EQ(0, result.status) << c.name;
    EXPECT_EQ("", result.out) << c.name;
    EXPECT_EQ(before, run.Snapshot()) << c.name;
  }
}

TEST(CheckExistingScreens, WhatIsNoHit) {
  const struct {
    const char* name;
    std::string screen_dir;
    char main;  // 'N': the main menu is off
    std::string existing;      // created before the run; "/...": in the run's own root
    bool as_directory;
    int status;  // the directory then stands where the screen is created
  } cases[] = {
      {"a plain screen", "screens/", 'Y', "screens/MAIN20.BBS", false, 0},
      {"a directory bearing the name", "screens/", 'Y', "screens/MAIN20.CLR", true, 5},
      {"a menu that is off", "screens/", 'N', "screens/MAIN20.CLR", false, 0},
      {"another level", "screens/", 'Y', "screens/MAIN020.CLR", false, 0},
      {"a list ending in ;", "x;", 'Y', "screens/MAIN20.CLR", false, 0},
      // An empty element would search the root directory.
      {"a colour screen at the root, a list ending in ;", "screens/;", 'Y', "/MAIN20.CLR",
       false, 0},
  };
  std::string skipped;
  for (const auto& c : cases) {
    const bool at_root = c.existing.starts_with("/");
    if (at_root && !WhyNoOwnRoot().empty()) {
      skipped += std::string(c.name) + ": " + WhyNoOwnRoot() + "\n";
      continue;
    }
    CheckRun run(at_root);
    run.board.config[1] = c.screen_dir;
    if (c.main == 'N') run.board.config[2] = "off";
    const std::string existing =
        at_root ? run.dir.path() + c.existing : run.board_dir + "/" + c.existing;
    if (c.as_directory) ::mkdir(existing.c_str(), 0755);
    else WriteFile(existing, "x");
    ::mkdir((run.board_dir + "/x").c_str(), 0755);
    const RunResult result = run.Run();
    EXPECT_EQ(c.status, result.status) << c.name << ": " << result.out << result.err;
    EXPECT_TRUE(FileExists(run.board_dir + "/TALV1.DAT")) << c.name << ": the run did not go on";
    // The screen's path is ScreenDir and its name: "screens/;MAIN20.CLR".
    const std::string screen = run.board_dir + "/" + c.screen_dir + "MAIN20.CLR";
    if (c.status == 0 && c.main == 'Y') {
      EXPECT_TRUE(FileExists(screen)) << c.name << ": no screen";
    }
  }
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

TEST(FindInDirList, CandidatesInOrder) {
  TempDir dir;
  WriteFile(dir / "a/X.CLR", "x");
  WriteFile(dir / "b/X.CLR", "x");
  EXPECT_EQ(dir / "a/X.CLR", FindInDirList("X.CLR", dir / "none;" + dir / "a;" + dir / "b"));
  EXPECT_EQ(dir / "b/X.CLR", FindInDirList("X.CLR", dir / "none;;" + dir / "b/"));
  EXPECT_EQ("", FindInDirList("X.CLR", ""));
  EXPECT_EQ("", FindInDirList("X.CLR", ";"));
  EXPECT_EQ("", FindInDirList(std::string("X.C\0LR", 6), dir / "a"));
  // An empty element is the root directory.
  EXPECT_EQ("/" + dir.path().substr(1) + "/a/X.CLR",
            FindInDirList(dir.path().substr(1) + "/a/X.CLR", ";"));
}

// The check's stop is a result: a hit writes nothing and says so; without
// one the run record is written and its failure, if any, returned.
TEST(CheckExistingScreens, TheStopIsAResultOfTheCheck) {
  TempDir dir;
  RunConfig config;
  config.ScreenDir = dir / "screens/";
  config.MainSwitch = 'Y';
  config.NodeTag = "1";
  ::mkdir((dir / "screens").c_str(), 0755);
  const fs::path saved = fs::current_path();
  fs::current_path(dir.path());
  const CheckOutcome none = CheckExistingScreens(config, "20");
  EXPECT_FALSE(none.screen_exists);
  EXPECT_TRUE(none.failure.ok());
  EXPECT_TRUE(FileExists(dir / "TALV1.DAT"));
  fs::remove(dir / "TALV1.DAT");
  WriteFile(dir / "screens/MAIN20.CLR", "an earlier screen");
  const CheckOutcome hit = CheckExistingScreens(config, "20");
  EXPECT_TRUE(hit.screen_exists);
  EXPECT_TRUE(hit.failure.ok());
  EXPECT_FALSE(FileExists(dir / "TALV1.DAT"));
  fs::current_path(saved);
}
