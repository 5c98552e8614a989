// The command line, the run's order and its exit statuses, end to end.
#include "run/run_sequence.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "file/replacement.h"
#include "run/config_reader.h"
#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::run;

namespace {

// Compared byte for byte below, so the CR LF line ends and the quotes around the command line are
// part of what is checked.
const std::string kUsage =
    "Invalid parameters. The command line is:\r\n"
    "\"TALVORIK <config file> <sec level>\"\r\n";

}  // namespace

TEST(RunSequence, WrongArgumentCountShowsUsageAndFails) {
  // Counts on both sides of the expected two: none, one and three. The configuration named here
  // does exist in the directory, so a missing file can't explain the failure.
  const std::vector<std::vector<std::string>> invocations = {
      {}, {"talvorik.cfg"}, {"talvorik.cfg", "20", "extra"}};
  for (const auto& args : invocations) {
    TempDir dir;
    WriteFile(dir / "talvorik.cfg", CrLfLines(SampleConfigLines()));
    const RunResult result = RunTool(args, {.cwd = dir.path()});
    EXPECT_EQ(1, result.status) << args.size() << " arguments";
    EXPECT_EQ("", result.out);
    EXPECT_TRUE(SameBytes(kUsage, result.err));
    // The configuration is still alone in the directory: a refused run must create no screen or
    // temporary file.
    EXPECT_EQ(std::vector<std::string>{"talvorik.cfg"}, ListDir(dir.path()));
  }
}

TEST(RunSequence, UsageClearsTheScreenOnlyOnATerminal) {
  TempDir dir;
  // With standard error on a terminal, the text is preceded by the escape sequences that home the
  // cursor and erase the screen; the test above, without a terminal, expects neither.
  const RunResult result = RunTool({"only-one"}, {.cwd = dir.path(), .stderr_tty = true});
  EXPECT_EQ(1, result.status);
  // The terminal turns each LF into CR LF on output.
  EXPECT_TRUE(SameBytes(
      "\x1b[H\x1b[2J"
      "Invalid parameters. The command line is:\r\r\n"
      "\"TALVORIK <config file> <sec level>\"\r\r\n",
      result.err));
}

TEST(RunSequence, MissingOrUnreadableConfigurationIsReported) {
  TempDir dir;
  ::mkdir((dir / "a-directory").c_str(), 0755);
  // The exit status equals the number in the report: 2 for a missing file, 3 for a missing
  // directory, 5 for a directory in the file's place.
  const struct {
    std::string config;
    int status;
    std::string report;
  } cases[] = {
      {"absent.cfg", 2, "Runtime error 002 at 0001:0001.\r\n"},
      {"no-such-dir/talvorik.cfg", 3, "Runtime error 003 at 0001:0001.\r\n"},
      {"a-directory", 5, "Runtime error 005 at 0001:0001.\r\n"},
  };
  for (const auto& c : cases) {
    const RunResult result = RunTool({c.config, "20"}, {.cwd = dir.path()});
    EXPECT_EQ(c.status, result.status) << c.config;
    EXPECT_TRUE(SameBytes(c.report, result.out)) << c.config;
    EXPECT_EQ("", result.err);
    EXPECT_EQ(std::vector<std::string>{"a-directory"}, ListDir(dir.path()));
  }
}

TEST(RunSequence, NoMenuEnabledWritesNothing) {
  TempDir dir;
  WriteFile(dir / "talvorik.cfg", CrLfLines({"menus/", "screens/", "main", "", "MSG"}));
  const RunResult result = RunTool({"talvorik.cfg", "20"}, {.cwd = dir.path()});
  EXPECT_EQ(0, result.status);
  EXPECT_EQ("", result.out);
  EXPECT_EQ(std::vector<std::string>{"talvorik.cfg"}, ListDir(dir.path()));
}

TEST(RunSequence, LevelTextIsCutTo255Bytes) {
  // 300 nines lose their last 45; a text under the limit comes back unchanged.
  EXPECT_EQ(std::string(255, '9'), LevelTextOf(std::string(300, '9')));
  EXPECT_EQ("ABC", LevelTextOf("ABC"));
}

TEST(RunSequence, InterruptEndsTheRunWith255AndNoReport) {
  TempDir dir;
  auto lines = SampleConfigLines();
  lines[3] = lines[4] = "off";
  WriteFile(dir / "talvorik.cfg", CrLfLines(lines));
  ::mkdir((dir / "menus").c_str(), 0755);
  ::mkdir((dir / "screens").c_str(), 0755);
  // Opening a FIFO for reading blocks until a writer opens it, and none does here, so the run
  // stays at this point until the signal.
  ASSERT_EQ(0, ::mkfifo((dir / "menus/SFMAIN.MNU").c_str(), 0644));
  // Interrupt once both headers are written to the temporary files and the
  // run waits on the FIFO for a writer.
  bool headers_written = false;
  // The temporary name is built from the run's process id, so it can be worked out only after the
  // start.
  auto interrupt_when_blocked = [&](int pid) {
    const std::string plain_screen =
        dir / talvorik::file::TemporaryName("screens/MAIN20.BBS",
                                            talvorik::file::ProcessOnThisNode(pid), 1);
    // The signal is sent even if this wait gives up, so the run isn't left blocked; the result is
    // checked after the run.
    headers_written = WaitFor(pid, [&] {
      // The poll can come before the file exists; an empty string counts no line feeds, so the
      // wait goes on.
      const std::string bytes = FileExists(plain_screen) ? ReadFile(plain_screen) : "";
      return std::count(bytes.begin(), bytes.end(), '\n') == 3;
    });
    ::kill(pid, SIGINT);
  };
  const RunResult result = RunTool({"talvorik.cfg", "20"},
                                   {.cwd = dir.path(), .while_running = interrupt_when_blocked});
  EXPECT_TRUE(headers_written);
  EXPECT_EQ(255, result.status);
  EXPECT_EQ("", result.out);
  // The temporary files are gone with the run; no screen was finished.
  EXPECT_TRUE(ListDir(dir / "screens").empty());
}
