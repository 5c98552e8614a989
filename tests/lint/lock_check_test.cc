// The screen directory lock as the lint tells it: a lock held right now,
// with its holder.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lint/lint_run.h"

// --- The screen directory lock ----------------------------------------------

// With a level, a lock on the screen directory that a run started now would
// wait for is told with the process that holds it (this test's own) and the
// run's wait, shortened here as TALVORIK_LOCK_WAIT does for the run.
TEST(LintLock, ALockedScreenDirectoryIsToldWithItsHolder) {
  TempDir dir;
  CleanBoard().Write(dir.path());
  const std::string held_by =
      "talvorik.cfg:2: warning: the screen directory \"screens\" is locked right now by process " +
      std::to_string(::getpid()) + ": a run started now waits for it at most ";
  const struct {
    bool locked;
    std::vector<std::string> args;
    const char* wait;  // TALVORIK_LOCK_WAIT, nullptr for none
    int status;
    std::string out;
  } cases[] = {
      {true, {"talvorik.cfg", "20"}, nullptr, 1,
       Lines({held_by + "10 seconds, then writes its screens without the lock"}) + kNotes20 +
           "talvorik-lint: 1 warning\n"},
      {true, {"talvorik.cfg", "20"}, "1", 1,
       Lines({held_by + "1 second, then writes its screens without the lock"}) + kNotes20 +
           "talvorik-lint: 1 warning\n"},
      {true, {"talvorik.cfg", "20"}, "0", 1,
       Lines({"talvorik.cfg:2: warning: the screen directory \"screens\" is locked right now by "
              "process " + std::to_string(::getpid()) +
              ": a run started now does not wait for it and writes its screens without the lock"}) +
           kNotes20 + "talvorik-lint: 1 warning\n"},
      {true, {"talvorik.cfg"}, nullptr, 0, kSummaryClean + "\n"},
      {false, {"talvorik.cfg", "20"}, nullptr, 0, kNotes20 + kSummaryClean + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locked ? "locked" : "free") + ", " +
                 (c.args.size() == 2 ? "level" : "no level") + ", wait " +
                 (c.wait ? c.wait : "unset"));
    const int held = ::open((dir / "screens").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_LE(0, held);
    if (c.locked) {
      ASSERT_EQ(0, ::flock(held, LOCK_EX));
    }
    std::vector<std::string> argv{LintPath()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const char* wait = c.wait;
    RunOptions options;
    options.cwd = dir.path();
    options.before_exec = [wait] {
      if (wait) ::setenv("TALVORIK_LOCK_WAIT", wait, 1);
    };
    const RunResult result = RunProgram(argv, options);
    EXPECT_EQ(c.status, result.status);
    EXPECT_TRUE(SameBytes(c.out, result.out));
    EXPECT_EQ("", result.err);
    ::close(held);
  }
}
