// Runs for the same screens at the same time: each screen is whole or not
// there at every moment, a run that hangs holds up no other, and no run
// takes a lock or sets a timer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <map>
#include <sstream>

#include "file/replacement.h"
#include "support/board.h"
#include "support/test_support.h"

namespace {

// A board whose three menus each select 60 entries at level 20, so that
// the runs' writes of one screen are many.
void WriteBoard(const std::string& root, bool check_existing,
                const std::string& config_name = "talvorik.cfg",
                const std::string& menu_dir = "menus/") {
  std::vector<std::string> config = SampleConfigLines();
  config[0] = menu_dir;
  config[26] = check_existing ? "Y" : "N";
  WriteFile(root + "/" + config_name, CrLfLines(config));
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
    WriteFile(root + "/" + menu_dir + menu.file, CrLfLines(lines));
  }
  ::mkdir((root + "/screens").c_str(), 0755);
}

// Every file the runs leave, by name relative to the board, as bytes:
// temporary files too, should any be left.
std::map<std::string, std::string> Written(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& name : ListDir(root + "/screens"))
    files["screens/" + name] = ReadFile(root + "/screens/" + name);
  for (const auto& name : ListDir(root))
    if (name.starts_with("TALV")) files[name] = ReadFile(root + "/" + name);
  return files;
}

void ClearWritten(const std::string& root) {
  for (const auto& name : ListDir(root + "/screens"))
    ::unlink((root + "/screens/" + name).c_str());
  ::unlink((root + "/TALV1.DAT").c_str());
}

// Fails with the first file that differs from what a single run writes.
testing::AssertionResult SameAsSingleRun(const std::map<std::string, std::string>& single,
                                         const std::map<std::string, std::string>& written) {
  for (const auto& [name, bytes] : single) {
    auto found = written.find(name);
    if (found == written.end()) return testing::AssertionFailure() << name << " is missing";
    if (auto same = SameBytes(bytes, found->second); !same) return same << " in " << name;
  }
  for (const auto& [name, bytes] : written)
    if (!single.count(name)) return testing::AssertionFailure() << name << " is left over";
  return testing::AssertionSuccess();
}

// Starts a process that runs the tool `runs` times in root, one run after
// the other, with its output thrown away; yields its process id. With a
// gate (a pipe), the first run starts once the gate's write end is closed.
pid_t StartNode(const std::string& root, int runs, const int* gate = nullptr) {
  const pid_t node = ::fork();
  if (node != 0) return node;
  if (gate != nullptr) {
    ::close(gate[1]);
    char byte;
    while (::read(gate[0], &byte, 1) < 0) {
    }
    ::close(gate[0]);
  }
  const std::string tool = ToolPath();
  char* const argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>("talvorik.cfg"),
                        const_cast<char*>("20"), nullptr};
  if (::chdir(root.c_str()) != 0) ::_exit(120);
  for (int i = 0; i < runs; ++i) {
    const pid_t run = ::fork();
    if (run == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      ::execv(argv[0], argv);
      ::_exit(127);
    }
    int status = 0;
    if (::waitpid(run, &status, 0) != run || !WIFEXITED(status)) ::_exit(1);
    if (WEXITSTATUS(status) != 0) ::_exit(WEXITSTATUS(status));
  }
  ::_exit(0);
}

// Starts `count` runs in root that all wait on one pipe and are released
// at the same moment; yields their exit statuses.
std::vector<int> RunTogether(const std::string& root, int count) {
  int gate[2];
  EXPECT_EQ(0, ::pipe(gate));
  std::vector<pid_t> runs;
  for (int i = 0; i < count; ++i) runs.push_back(StartNode(root, 1, gate));
  ::close(gate[0]);
  ::close(gate[1]);  // every run reads end-of-file now and starts
  std::vector<int> statuses;
  for (pid_t pid : runs) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  return statuses;
}

// The whole file at path read through one open, as a host shows a screen;
// false when there is no file.
bool ReadScreen(const std::string& path, std::string* bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes->clear();
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes->append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return true;
}

// Kills a tool that has not ended within WaitFor's bound, so that a run
// that waits without end fails the test instead of hanging it.
void EndsByItself(int pid, bool* ended) {
  *ended = WaitFor(pid, [pid] { return ToolEnded(pid); });
  if (!*ended) ::kill(pid, SIGKILL);
}

}  // namespace

TEST(WholeScreens, RunsStartedTogetherLeaveEveryScreenWhole) {
  for (bool check_existing : {false, true}) {
    SCOPED_TRACE(check_existing ? "check on" : "check off");
    TempDir alone;
    WriteBoard(alone.path(), check_existing);
    ASSERT_EQ(0, RunTool({"talvorik.cfg", "20"}, {.cwd = alone.path()}).status);
    const auto single = Written(alone.path());
    ASSERT_EQ(check_existing ? 7u : 6u, single.size());

    TempDir board;
    WriteBoard(board.path(), check_existing);
    for (int round = 0; round < 20; ++round) {
      ClearWritten(board.path());
      for (int status : RunTogether(board.path(), 8)) ASSERT_EQ(0, status) << "round " << round;
      ASSERT_TRUE(SameAsSingleRun(single, Written(board.path()))) << "round " << round;
    }
  }
}

// Four nodes rewrite level 20 again and again while a host reads the main
// menu's colour screen: every read finds the whole screen.
TEST(WholeScreens, AReaderNeverSeesAPartOfAScreen) {
  TempDir alone;
  WriteBoard(alone.path(), false);
  ASSERT_EQ(0, RunTool({"talvorik.cfg", "20"}, {.cwd = alone.path()}).status);
  const std::string whole = ReadFile(alone / "screens/MAIN20.CLR");

  TempDir board;
  WriteBoard(board.path(), false);
  ASSERT_EQ(0, RunTool({"talvorik.cfg", "20"}, {.cwd = board.path()}).status);
  std::vector<pid_t> nodes;
  for (int i = 0; i < 4; ++i) nodes.push_back(StartNode(board.path(), 40));
  int reads = 0, parts = 0, missing = 0, running = static_cast<int>(nodes.size());
  std::string first_part;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (running > 0 && std::chrono::steady_clock::now() < give_up) {
    std::string bytes;
    ++reads;
    if (!ReadScreen(board / "screens/MAIN20.CLR", &bytes)) {
      ++missing;
    } else if (bytes != whole) {
      if (parts++ == 0) first_part = bytes;
    }
    for (pid_t& node : nodes) {
      int status = 0;
      if (node > 0 && ::waitpid(node, &status, WNOHANG) == node) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a run failed";
        node = -1;
        --running;
      }
    }
  }
  for (pid_t node : nodes)
    if (node > 0) {
      ::kill(node, SIGKILL);
      ::waitpid(node, nullptr, 0);
    }
  EXPECT_EQ(0, running) << "the runs did not end within 20 seconds";
  EXPECT_LT(100, reads);
  EXPECT_EQ(0, missing) << "of " << reads << " reads";
  std::printf("%d reads of the main screen while four nodes rewrote it\n", reads);
  EXPECT_EQ(0, parts) << "of " << reads << " reads; the first: "
                      << SameBytes(whole, first_part).message();
  EXPECT_TRUE(SameAsSingleRun(Written(alone.path()), Written(board.path())));
}

// A run hung on its main definition file (a FIFO standing in for a stale
// mount) holds up no other run: a second run ends by itself with its
// screens, and once the first goes on, every screen is whole.
TEST(WholeScreens, AHungRunHoldsUpNoOtherRun) {
  TempDir alone;
  WriteBoard(alone.path(), true);
  ASSERT_EQ(0, RunTool({"talvorik.cfg", "20"}, {.cwd = alone.path()}).status);
  const auto single = Written(alone.path());

  TempDir board;
  WriteBoard(board.path(), true);
  WriteBoard(board.path(), true, "hung.cfg", "hung/");
  const std::string fifo = board / "hung/SFMAIN.MNU";
  const std::string main_menu = ReadFile(fifo);
  ASSERT_EQ(0, ::unlink(fifo.c_str()));
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0644));

  RunResult other;
  bool other_ended = false;
  bool hung = false;
  const RunResult first = RunTool(
      {"hung.cfg", "20"}, {.cwd = board.path(), .while_running = [&](int pid) {
        struct sigaction ignore {}, old {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &old);
        int fd = -1;
        WaitFor(pid, [&] {
          fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          return fd >= 0;
        });
        ASSERT_LE(0, fd) << "the run never opened its main definition file";
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // Half of the file, then the run waits for the rest.
        const std::size_t half = main_menu.size() / 2;
        EXPECT_EQ(static_cast<ssize_t>(half), ::write(fd, main_menu.data(), half));
        const auto temporary_of = [pid](const std::string& screen) {
          return talvorik::file::TemporaryName(screen, talvorik::file::ProcessOnThisNode(pid), 1);
        };
        const std::string temporary = board / temporary_of("screens/MAIN20.CLR");
        hung = WaitFor(pid, [&] { return FileExists(temporary); });
        other = RunTool({"talvorik.cfg", "20"},
                        {.cwd = board.path(), .while_running = [&](int other_pid) {
                           EndsByItself(other_pid, &other_ended);
                         }});
        EXPECT_TRUE(FileExists(temporary)) << "the hung run is still at its main menu";
        // The later run finished every screen; the hung one's are apart.
        auto written = Written(board.path());
        EXPECT_EQ(1u, written.erase(temporary_of("screens/MAIN20.CLR")));
        EXPECT_EQ(1u, written.erase(temporary_of("screens/MAIN20.BBS")));
        EXPECT_TRUE(SameAsSingleRun(single, written));
        EXPECT_EQ(static_cast<ssize_t>(main_menu.size() - half),
                  ::write(fd, main_menu.data() + half, main_menu.size() - half));
        ::close(fd);
        ::sigaction(SIGPIPE, &old, nullptr);
      }});
  EXPECT_TRUE(hung);
  EXPECT_TRUE(other_ended) << "the second run waited for the hung one";
  EXPECT_EQ(0, other.status);
  EXPECT_EQ("", other.out);
  EXPECT_EQ(0, first.status) << first.out;
  EXPECT_TRUE(SameAsSingleRun(single, Written(board.path())));
}

// Nothing in a run locks a file or sets a timer: strace sees no such call,
// and sees the flush and the rename of every file the run writes.
TEST(WholeScreens, StraceShowsNoLockAndNoTimer) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TempDir board;
  WriteBoard(board.path(), true);
  // LeakSanitizer cannot work under a tracer: in the sanitizer build the
  // leak check is left to the other tests.
  const RunResult traced =
      RunProgram({"/usr/bin/strace", "-f", "-o", board / "trace", ToolPath(), "talvorik.cfg", "20"},
                 {.cwd = board.path(),
                  .before_exec = [] { ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1); }});
  if (traced.status != 0 && !FileExists(board / "trace"))
    GTEST_SKIP() << "strace cannot trace here: " << traced.err;
  ASSERT_EQ(0, traced.status) << traced.err;
  const std::string trace = ReadFile(board / "trace");
  for (const char* call : {"flock(", "fcntl(", "timer_create(", "timer_settime(", "setitimer(",
                           "alarm(", "SIGALRM"})
    EXPECT_EQ(std::string::npos, trace.find(call)) << call;
  std::size_t renames = 0, flushes = 0;
  for (std::size_t at = 0; (at = trace.find("rename(", at)) != std::string::npos; ++at) ++renames;
  for (std::size_t at = 0; (at = trace.find("fdatasync(", at)) != std::string::npos; ++at)
    ++flushes;
  EXPECT_EQ(7u, renames);  // the run record and six screens
  EXPECT_EQ(7u, flushes);
}

// A finished run survives a power cut: once its last rename is made, the
// screen directory is flushed, once, and nothing is renamed after that.
TEST(WholeScreens, StraceShowsOneFlushOfTheScreenDirectoryAfterTheLastRename) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TempDir board;
  WriteBoard(board.path(), false);
  const RunResult traced = RunProgram(
      {"/usr/bin/strace", "-f", "-y", "-e", "trace=fsync,rename,renameat,renameat2", "-o",
       board / "trace", ToolPath(), "talvorik.cfg", "20"},
      {.cwd = board.path(),
       .before_exec = [] { ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1); }});
  if (traced.status != 0 && !FileExists(board / "trace"))
    GTEST_SKIP() << "strace cannot trace here: " << traced.err;
  ASSERT_EQ(0, traced.status) << traced.err;
  const std::string trace = ReadFile(board / "trace");
  std::vector<std::string> calls;  // each traced call's name and its first argument
  for (std::size_t at = 0; at < trace.size();) {
    const std::size_t end = std::min(trace.find('\n', at), trace.size());
    const std::string line = trace.substr(at, end - at);
    at = end + 1;
    for (const char* call : {"fsync(", "rename(", "renameat(", "renameat2("})
      if (const std::size_t found = line.find(call); found != std::string::npos)
        calls.push_back(line.substr(found, line.find_first_of(",)", found) - found));
  }
  std::size_t renames = 0;
  for (const std::string& call : calls) renames += call.starts_with("rename");
  EXPECT_EQ(6u, renames) << trace;  // the six screens
  ASSERT_FALSE(calls.empty()) << trace;
  const std::string screens = std::filesystem::canonical(board / "screens").string();
  EXPECT_TRUE(calls.back().starts_with("fsync(") && calls.back().ends_with("<" + screens + ">"))
      << calls.back() << "\n" << trace;
  EXPECT_EQ(1, std::count_if(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.starts_with("fsync("); }))
      << trace;
}

// Where ScreenDir is long enough for the cut to 79 bytes to give both
// screens of a menu one name, each still has a temporary name of its own,
// and a run that fails after both are started (no menu directory) leaves
// the screen directory as it found it, an old file at that name included.
TEST(WholeScreens, AFailedRunLeavesNoTemporaryFileWhereTheNamesAreCutToOne) {
  for (std::size_t length = 69; length <= 79; ++length) {
    TempDir board;
    WriteBoard(board.path(), false);
    std::vector<std::string> config = SampleConfigLines();
    const std::string screen_dir = "screens/" + std::string(length - 8, 'S');
    config[0] = "nomenus/";
    config[1] = screen_dir;
    WriteFile(board / "talvorik.cfg", CrLfLines(config));
    const std::string old_screen = (screen_dir + "MAIN20.CLR").substr(0, 79);
    WriteFile(board / old_screen, "the old screen");
    const std::map<std::string, std::string> before = Written(board.path());
    const RunResult run = RunProgram({ToolPath(), "talvorik.cfg", "20"}, {.cwd = board.path()});
    EXPECT_NE(std::string::npos, run.out.find("Runtime error 003"))
        << "ScreenDir of " << length << " bytes: " << run.out << run.err;
    const std::map<std::string, std::string> after = Written(board.path());
    EXPECT_EQ(before, after) << "ScreenDir of " << length << " bytes";
  }
}

namespace {

// The temporary files in the screen directory of the board at root.
std::size_t TemporaryFilesIn(const std::string& root) {
  std::size_t count = 0;
  for (const std::string& name : ListDir(root + "/screens"))
    count += name.find(".talvorik-") != std::string::npos;
  return count;
}

// A board whose ScreenDir of length bytes cuts both main screens to one
// name, holding an old file there, and whose main definition file is a
// FIFO: a run blocks opening it, both screens' temporary files started.
void WriteBlockingBoard(const std::string& root, std::size_t length) {
  WriteBoard(root, false);
  std::vector<std::string> config = SampleConfigLines();
  const std::string screen_dir = "screens/" + std::string(length - 8, 'S');
  config[1] = screen_dir;
  WriteFile(root + "/talvorik.cfg", CrLfLines(config));
  WriteFile(root + "/" + (screen_dir + "MAIN20.CLR").substr(0, 79), "the old screen");
  ::unlink((root + "/menus/SFMAIN.MNU").c_str());
  ASSERT_EQ(0, ::mkfifo((root + "/menus/SFMAIN.MNU").c_str(), 0644));
}

// Runs argv on the board at root until both temporary files stand, then
// sends signal to the process that the tool is (the first child of the
// started one when in_child: unshare's PID 1), and says how long the tool
// took from the signal to its end.
RunResult SignalBlockedRun(const std::string& root, const std::vector<std::string>& argv,
                           bool in_child, int signal, std::chrono::milliseconds* took) {
  return RunProgram(argv, {.cwd = root, .while_running = [&](int pid) {
    if (!WaitFor(pid, [&] { return TemporaryFilesIn(root) == 2; })) return;
    int target = pid;
    if (in_child) {
      std::istringstream children(ReadFile("/proc/" + std::to_string(pid) + "/task/" +
                                           std::to_string(pid) + "/children"));
      children >> target;
    }
    const auto sent = std::chrono::steady_clock::now();
    ::kill(target, signal);
    // A run that goes on is killed, so that the test fails rather than hangs.
    if (!WaitFor(pid, [] { return false; }, std::chrono::seconds(3))) ::kill(target, SIGKILL);
    *took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
  }});
}

}  // namespace

// An interrupted run removes both temporary files where the cut gives both
// screens one name: the screen directory holds only what it held before.
TEST(WholeScreens, AnInterruptLeavesNoTemporaryFileWhereTheNamesAreCutToOne) {
  for (std::size_t length : {69u, 74u, 77u, 79u}) {
    TempDir board;
    WriteBlockingBoard(board.path(), length);
    const auto before = Written(board.path());
    std::chrono::milliseconds took{};
    const RunResult run =
        SignalBlockedRun(board.path(), {ToolPath(), "talvorik.cfg", "20"}, false, SIGINT, &took);
    EXPECT_EQ(255, run.status) << length << ": " << run.err;
    EXPECT_EQ(before, Written(board.path())) << "ScreenDir of " << length << " bytes";
  }
}

// As the only process of a PID namespace (a container's PID 1, which the
// kernel spares every signal it has no handler for) a run ends on SIGINT,
// SIGTERM and SIGHUP as elsewhere, within a second, its temporary files
// removed.
TEST(WholeScreens, AsPid1ARunEndsOnEverySignalItEndsOnElsewhere) {
  if (::access("/usr/bin/unshare", X_OK) != 0) GTEST_SKIP() << "unshare is not installed";
  if (::system("/usr/bin/unshare --pid --fork /bin/true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no PID namespace can be made here (unshare --pid needs CAP_SYS_ADMIN)";
  const struct {
    int signal;
    int status;
  } cases[] = {{SIGINT, 255}, {SIGTERM, 128 + SIGTERM}, {SIGHUP, 128 + SIGHUP}};
  for (const auto& c : cases) {
    TempDir board;
    WriteBlockingBoard(board.path(), 74);
    const auto before = Written(board.path());
    std::chrono::milliseconds took{};
    const RunResult run = SignalBlockedRun(
        board.path(), {"/usr/bin/unshare", "--pid", "--fork", ToolPath(), "talvorik.cfg", "20"},
        true, c.signal, &took);
    EXPECT_EQ(c.status, run.status) << strsignal(c.signal) << ": " << run.err;
    EXPECT_LT(took, std::chrono::seconds(1)) << strsignal(c.signal);
    EXPECT_EQ(before, Written(board.path())) << strsignal(c.signal);
  }
}
