// Runs started together for the same screens take turns: each screen ends
// up exactly as one run alone writes it.
#include "run/run_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>

#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::run;

namespace {

constexpr int kRunsAtOnce = 16;
constexpr int kRounds = 50;

// A board whose three menus each select 60 entries at level 20, so that
// runs started together overlap for many appends.
void WriteBoard(const std::string& root, bool check_existing) {
  std::vector<std::string> config = SampleConfigLines();
  config[26] = check_existing ? "Y" : "N";
  WriteFile(root + "/talvorik.cfg", CrLfLines(config));
  const struct {
    const char* file;
    int level_column;
  } menus[] = {{"SFMAIN.MNU", 34}, {"SFFILE.MNU", 34}, {"SFMSG.MNU", 35}};
  for (const auto& menu : menus) {
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i)
      lines.push_back(DefinitionLineText(static_cast<char>('A' + i % 26),
                                         "Command number " + std::to_string(i), "10",
                                         menu.level_column));
    WriteFile(root + "/menus/" + menu.file, CrLfLines(lines));
  }
  ::mkdir((root + "/screens").c_str(), 0755);
}

// Every file the runs write, by name relative to the board, as bytes.
std::map<std::string, std::string> Written(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& name : ListDir(root + "/screens"))
    files["screens/" + name] = ReadFile(root + "/screens/" + name);
  if (FileExists(root + "/TALV1.DAT")) files["TALV1.DAT"] = ReadFile(root + "/TALV1.DAT");
  return files;
}

void ClearWritten(const std::string& root) {
  for (const auto& name : ListDir(root + "/screens"))
    ::unlink((root + "/screens/" + name).c_str());
  ::unlink((root + "/TALV1.DAT").c_str());
}

// Starts `count` runs in root that all wait on one pipe and are released
// at the same moment; yields their exit statuses.
std::vector<int> RunTogether(const std::string& root, int count) {
  const std::string tool = ToolPath();
  char* const argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>("talvorik.cfg"),
                        const_cast<char*>("20"), nullptr};
  int gate[2];
  EXPECT_EQ(0, ::pipe(gate));
  std::vector<pid_t> pids;
  for (int i = 0; i < count; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(gate[1]);
      char byte;
      while (::read(gate[0], &byte, 1) < 0) {
      }
      ::close(gate[0]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      if (::chdir(root.c_str()) != 0) ::_exit(120);
      ::execv(argv[0], argv);
      ::_exit(127);
    }
    pids.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // every run reads end-of-file now and starts
  std::vector<int> statuses;
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  return statuses;
}

// Fails with the first file that differs from what a single run writes.
testing::AssertionResult SameAsSingleRun(const std::map<std::string, std::string>& single,
                                         const std::map<std::string, std::string>& written) {
  for (const auto& [name, bytes] : single) {
    auto found = written.find(name);
    if (found == written.end()) return testing::AssertionFailure() << name << " is missing";
    if (auto same = SameBytes(bytes, found->second); !same) return same << " in " << name;
  }
  if (written.size() != single.size())
    return testing::AssertionFailure() << written.size() << " files, not " << single.size();
  return testing::AssertionSuccess();
}

}  // namespace

TEST(RunLock, RunsStartedTogetherNeverInterleaveTheirScreens) {
  for (bool check_existing : {false, true}) {
    SCOPED_TRACE(check_existing ? "check on" : "check off");
    TempDir alone;
    WriteBoard(alone.path(), check_existing);
    ASSERT_EQ(0, RunTool({"talvorik.cfg", "20"}, {.cwd = alone.path()}).status);
    const auto single = Written(alone.path());
    ASSERT_EQ(check_existing ? 7u : 6u, single.size());

    TempDir board;
    WriteBoard(board.path(), check_existing);
    for (int round = 0; round < kRounds; ++round) {
      ClearWritten(board.path());
      for (int status : RunTogether(board.path(), kRunsAtOnce))
        ASSERT_EQ(0, status) << "round " << round;
      ASSERT_TRUE(SameAsSingleRun(single, Written(board.path()))) << "round " << round;
    }
  }
}

// True once the kernel lists pid as waiting for a flock lock.
bool WaitsForLock(int pid) {
  const std::string waiting = "-> FLOCK  ADVISORY  WRITE " + std::to_string(pid) + " ";
  const std::string locks = ReadFile("/proc/locks");
  return locks.find(waiting) != std::string::npos;
}

// A second run waits while the screen directory is held, and does not
// touch a file before it gets its turn.
TEST(RunLock, ARunWaitsForTheHolderOfItsScreenDirectory) {
  TempDir board;
  WriteBoard(board.path(), false);
  const int held = ::open((board / "screens").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_LE(0, held);
  ASSERT_EQ(0, ::flock(held, LOCK_EX));
  bool waited = false;
  bool untouched = false;
  const RunResult result = RunTool(
      {"talvorik.cfg", "20"}, {.cwd = board.path(), .while_running = [&](int pid) {
                                 waited = WaitFor(pid, [&] { return WaitsForLock(pid); });
                                 untouched = ListDir(board / "screens").empty();
                                 ::close(held);
                               }});
  EXPECT_TRUE(waited) << "the run never waited for the lock";
  EXPECT_TRUE(untouched) << "the run wrote screens while the directory was held";
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(6u, ListDir(board / "screens").size());
}

// Without a directory to lock the run behaves exactly as it did before:
// here the screens' directory is missing, so the first create fails.
TEST(RunLock, AMissingScreenDirectoryIsNotLockedAndFailsAsBefore) {
  TempDir board;
  WriteBoard(board.path(), false);
  ::rmdir((board / "screens").c_str());
  const RunResult result = RunTool({"talvorik.cfg", "20"}, {.cwd = board.path()});
  EXPECT_EQ(3, result.status);
  EXPECT_EQ("Runtime error 003 at 0002:0001.\r\n", result.out);
}

TEST(RunLock, TheLockedDirectoryIsTheOneHoldingTheScreens) {
  const struct {
    std::string screen_dir;
    std::string directory;
  } cases[] = {
      {"screens/", "screens"}, {"screens/MENU_", "screens"}, {"", "."},
      {"/", "/"},              {"/bbs/scr/", "/bbs/scr"},    {"PFX", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.directory, LockedDirectory(c.screen_dir)) << c.screen_dir;
}

TEST(RunLock, TheWaitIsAtMostTenSecondsAndOnlyPlainDigitsShortenIt) {
  const struct {
    const char* value;
    int seconds;
  } cases[] = {
      {nullptr, 10}, {"", 10},   {"0", 0},     {"1", 1},     {"10", 10},  {"007", 7},
      {"11", 10},    {"60", 10}, {"-1", 10},   {"+3", 10},   {" 3", 10},  {"3 ", 10},
      {"3s", 10},    {"1.5", 10}, {"0x5", 10}, {"99999999999999999999", 10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::chrono::seconds(c.seconds), LockWaitOf(c.value))
        << (c.value ? c.value : "(not set)");
}

namespace {

// A process that holds the screen directory of root locked and is stopped,
// as a run suspended with Ctrl+Z is; it is killed when the object goes.
class StoppedHolder {
 public:
  explicit StoppedHolder(const std::string& directory) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      ::raise(SIGSTOP);
      ::_exit(0);
    }
    int status = 0;
    stopped_ = pid_ > 0 && ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  }
  ~StoppedHolder() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  StoppedHolder(const StoppedHolder&) = delete;
  StoppedHolder& operator=(const StoppedHolder&) = delete;
  bool stopped() const { return stopped_; }

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

// Sets the tool's lock wait to 1 second; with block_alarm it also starts
// with SIGALRM blocked, as a host program may leave it.
std::function<void()> OneSecondWait(bool block_alarm) {
  return [block_alarm] {
    ::setenv("TALVORIK_LOCK_WAIT", "1", 1);
    if (block_alarm) {
      sigset_t alarm_only;
      sigemptyset(&alarm_only);
      sigaddset(&alarm_only, SIGALRM);
      ::sigprocmask(SIG_BLOCK, &alarm_only, nullptr);
    }
  };
}

// Kills a tool that has not ended within WaitFor's bound, so that a wait
// without end fails the test instead of hanging it.
void EndsByItself(int pid, bool* ended) {
  *ended = WaitFor(pid, [pid] { return ToolEnded(pid); });
  if (!*ended) ::kill(pid, SIGKILL);
}

}  // namespace

// A holder that never lets go costs a run its wait, nothing more: it ends
// by itself after the bound with status 0 and the screens a run alone
// writes, also when it was started with SIGALRM blocked.
TEST(RunLock, ARunGoesOnUnlockedOnceItsWaitHasPassed) {
  const struct {
    bool check_existing;
    bool block_alarm;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.check_existing ? "check on" : "check off") +
                 (c.block_alarm ? ", SIGALRM blocked" : ""));
    TempDir alone;
    WriteBoard(alone.path(), c.check_existing);
    ASSERT_EQ(0, RunTool({"talvorik.cfg", "20"}, {.cwd = alone.path()}).status);
    TempDir board;
    WriteBoard(board.path(), c.check_existing);
    StoppedHolder holder(board / "screens");
    ASSERT_TRUE(holder.stopped());
    bool waited = false;
    bool ended = false;
    const auto start = std::chrono::steady_clock::now();
    const RunResult result = RunTool(
        {"talvorik.cfg", "20"},
        {.cwd = board.path(),
         .while_running =
             [&](int pid) {
               waited = WaitFor(pid, [&] { return WaitsForLock(pid); });
               EndsByItself(pid, &ended);
             },
         .before_exec = OneSecondWait(c.block_alarm)});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(waited) << "the run never waited for the lock";
    ASSERT_TRUE(ended) << "the run was still waiting";
    EXPECT_LE(std::chrono::seconds(1), took);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("", result.out);
    EXPECT_EQ("", result.err);
    EXPECT_TRUE(SameAsSingleRun(Written(alone.path()), Written(board.path())));
  }
}

// Ctrl+C during the wait ends the run as it does anywhere else, before it
// writes a file.
TEST(RunLock, AnInterruptDuringTheWaitEndsTheRunWith255) {
  TempDir board;
  WriteBoard(board.path(), true);
  StoppedHolder holder(board / "screens");
  ASSERT_TRUE(holder.stopped());
  bool waited = false;
  const RunResult result = RunTool({"talvorik.cfg", "20"},
                                   {.cwd = board.path(), .while_running = [&](int pid) {
                                      waited = WaitFor(pid, [&] { return WaitsForLock(pid); });
                                      ::kill(pid, SIGINT);
                                    }});
  EXPECT_TRUE(waited) << "the run never waited for the lock";
  EXPECT_EQ(255, result.status);
  EXPECT_EQ("", result.out);
  EXPECT_TRUE(Written(board.path()).empty());
}
