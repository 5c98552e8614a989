// The existing-screen check, end to end.
#include "record/existing_screens.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::record;

namespace {

// A run with the check on, all three menus on and empty definition files,
// unless a case changes the configuration.
struct CheckRun {
  TempDir dir;
  Board board;

  CheckRun() {
    board.config[26] = "Y";
    board.Write(dir.path());
  }

  RunResult Run(const std::string& level = "20") {
    board.level = level;
    return board.Run(dir.path());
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
    std::string existing;      // created before the run
    bool as_directory;
    int status;  // the directory then stands where the screen is created
  } cases[] = {
      {"a plain screen", "screens/", 'Y', "screens/MAIN20.BBS", false, 0},
      {"a directory bearing the name", "screens/", 'Y', "screens/MAIN20.CLR", true, 5},
      {"a menu that is off", "screens/", 'N', "screens/MAIN20.CLR", false, 0},
      {"another level", "screens/", 'Y', "screens/MAIN020.CLR", false, 0},
      {"a list ending in ;", "x;", 'Y', "screens/MAIN20.CLR", false, 0},
  };
  for (const auto& c : cases) {
    CheckRun run;
    run.board.config[1] = c.screen_dir;
    if (c.main == 'N') run.board.config[2] = "off";
    if (c.as_directory) ::mkdir((run.dir / c.existing).c_str(), 0755);
    else WriteFile(run.dir / c.existing, "x");
    ::mkdir((run.dir / "x").c_str(), 0755);
    const RunResult result = run.Run();
    EXPECT_EQ(c.status, result.status) << c.name << ": " << result.out;
    EXPECT_TRUE(FileExists(run.dir / "TALV1.DAT")) << c.name << ": the run did not go on";
  }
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
