// The run record, end to end.
#include "record/run_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::record;

namespace {

// The board's run with the check on.
RunResult RunWithCheck(const TempDir& dir, Board board) {
  // The board is taken by value, so switching the check on here leaves the caller's copy as it
  // was.
  board.config[26] = "Y";
  return board.Run(dir.path());
}

}  // namespace

TEST(WriteRunRecord, ExactBytes) {
  const struct {
    const char* name;
    std::string node_tag;
    bool menus_on;
    std::string file;
    // Five lines, each ended by CR LF: the screen directory, the level as typed ("020" keeps its
    // zero), then one Y or N for each menu.
    std::string expected;
  } cases[] = {
      {"all menus on", "1", true, "TALV1.DAT", "screens/\r\n020\r\nY\r\nY\r\nY\r\n"},
      {"no menu on", "7", false, "TALV7.DAT", "screens/\r\n020\r\nN\r\nN\r\nN\r\n"},
      {"empty node tag", "", false, "TALV.DAT", "screens/\r\n020\r\nN\r\nN\r\nN\r\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Board board;
    board.level = "020";
    board.config[27] = c.node_tag;
    // An empty switch counts as off and is recorded as N, not as an empty line.
    if (!c.menus_on) board.config[2] = board.config[3] = board.config[4] = "";
    const RunResult result = RunWithCheck(dir, board);
    EXPECT_EQ(0, result.status) << c.name << ": " << result.out;
    EXPECT_TRUE(SameBytes(c.expected, ReadFile(dir / c.file))) << c.name;
  }
}

TEST(WriteRunRecord, IsCompleteBeforeTheFirstScreenIsCreated) {
  // The file menu's definition file is missing: the run stops after the
  // main menu, and the record was whole before its first screen.
  TempDir dir;
  Board board;
  board.missing = {"SFFILE.MNU", "SFMSG.MNU"};
  const RunResult result = RunWithCheck(dir, board);
  EXPECT_EQ(2, result.status);
  EXPECT_TRUE(SameBytes("screens/\r\n20\r\nY\r\nY\r\nY\r\n", ReadFile(dir / "TALV1.DAT")));
  struct stat record, screen;
  // ASSERT rather than EXPECT, since a failed stat would leave the times compared below unset.
  ASSERT_EQ(0, ::stat((dir / "TALV1.DAT").c_str(), &record));
  ASSERT_EQ(0, ::stat((dir / "screens/MAIN20.CLR").c_str(), &screen));
  // Equal times pass, because both files can be written within one tick of the file system's
  // clock.
  EXPECT_LE(record.st_mtim.tv_sec * 1000000000L + record.st_mtim.tv_nsec,
            screen.st_mtim.tv_sec * 1000000000L + screen.st_mtim.tv_nsec);
}

TEST(WriteRunRecord, FailuresStopTheRunBeforeAnyScreen) {
  const struct {
    const char* name;
    int status;
    std::string report;
  } cases[] = {
      {"directory in its place", 5, "Runtime error 005 at 0004:0001.\r\n"},
      {"link to a full device", 101, "Runtime error 101 at 0004:0002.\r\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ::mkdir((dir / "screens").c_str(), 0755);
    // The directory makes opening the record fail; /dev/full can be opened, but writes to it fail
    // for lack of space, hence the two error numbers.
    if (c.status == 5) ::mkdir((dir / "TALV1.DAT").c_str(), 0755);
    else ASSERT_EQ(0, ::symlink("/dev/full", (dir / "TALV1.DAT").c_str())) << c.name;
    const RunResult result = RunWithCheck(dir, Board());
    EXPECT_EQ(c.status, result.status) << c.name;
    EXPECT_TRUE(SameBytes(c.report, result.out)) << c.name;
    EXPECT_TRUE(ListDir(dir / "screens").empty()) << c.name;
  }
}

TEST(RunRecordName, CutTo79Bytes) {
  EXPECT_EQ("TALV.DAT", RunRecordName(""));
  // The cut falls on the whole name, extension included: of 4 + 100 + 4 = 108 bytes, "TALV" and 75
  // of the tag remain, and ".DAT" is lost.
  EXPECT_EQ("TALV" + std::string(75, 'n'), RunRecordName(std::string(100, 'n')));
}
