// Real faults for every file a run touches, end to end: the built tool runs
// against missing files and directories, directories and full devices where
// it writes, an exhausted open-file limit, a file-size limit, read-only
// mounts and an interrupt. Each test checks the report, the exit status and
// every file left behind: the files the run had finished (renamed into
// place) are there whole, every other file is as it was before the run,
// and no temporary file is left. Every screen fault is met in screens/ and
// in ScreenDirs whose screen names the cut to 79 bytes gives to two or to
// all six screens; a file of the run is named by its place in the run.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>

#include "faults/fault_support.h"
#include "file/replacement.h"
#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::stop;

namespace {

namespace fs = std::filesystem;

const std::string kRecord = "TALV1.DAT";
const std::string kMainBbs = "screens/MAIN20.BBS";
const std::string kFileClr = "screens/FILE20.CLR";
const std::string kMessageBbs = "screens/MSG20.BBS";

// The files of the fault board's run as RunSteps numbers them: the run
// record, then the colour and the plain screen of each menu.
constexpr int kRecordFile = 0;
constexpr int kMainClrFile = 1;
constexpr int kMainBbsFile = 2;
constexpr int kFileBbsFile = 4;
constexpr int kMessageBbsFile = 6;

// The screen directories every fault is met in: screens/ itself, and
// ScreenDirs ("screens/" and a name prefix) that bring the screen names to
// the cut at 79 bytes. At 69 bytes they end there whole; at 75 both
// screens of a menu share one name; at 79 every screen is ScreenDir.
struct ScreenDir {
  const char* name;
  std::string prefix;
};
const ScreenDir kScreenDirs[] = {
    {"screens/", "screens/"},
    {"ScreenDir of 69 bytes", "screens/" + std::string(61, 'S')},
    {"ScreenDir of 75 bytes", "screens/" + std::string(67, 'S')},
    {"ScreenDir of 79 bytes", "screens/" + std::string(71, 'S')},
};

// The name a run gives the screen of stem and extension at level 20.
std::string ScreenName(const ScreenDir& screens, const char* stem, const char* extension) {
  return (screens.prefix + stem + "20" + extension).substr(0, 79);
}

// All three menus on and the check on, so that the run record comes first.
// The main menu's entries take the left, the right and again the left
// column, and its last line is passed over: its bottom line is written only
// once the whole file has been read.
Board FaultBoard(const ScreenDir& screens = kScreenDirs[0]) {
  Board board;
  board.config[1] = screens.prefix;
  board.config[26] = "Y";
  board.main_menu = DefinitionLine('A', "Alpha", "0") + DefinitionLine('X', "Hidden", "99") +
                    DefinitionLine('B', "Beta", "0") + DefinitionLine('C', "Gamma", "0") +
                    DefinitionLine('Y', "Hidden too", "99");
  board.file_menu = DefinitionLine('L', "List files", "0") + DefinitionLine('D', "Download", "20");
  board.message_menu = DefinitionLine('R', "Read messages", "0", 35);
  return board;
}

// Things a test puts where the run will look.
void Remove(const std::string& path) { EXPECT_EQ(0, ::unlink(path.c_str())) << path; }
void ToDirectory(const std::string& path) {
  ::unlink(path.c_str());
  EXPECT_EQ(0, ::mkdir(path.c_str(), 0755)) << path;
}
void ToFullDevice(const std::string& path) {
  ::unlink(path.c_str());
  EXPECT_EQ(0, ::symlink("/dev/full", path.c_str())) << path;
}
void ToReadError(const std::string& path) {
  // Reading a process's own memory at offset 0 fails with EIO: the first
  // page is never mapped.
  ::unlink(path.c_str());
  EXPECT_EQ(0, ::symlink("/proc/self/mem", path.c_str())) << path;
}
void RemoveTree(const std::string& path) {
  std::error_code error;
  fs::remove_all(path, error);
  EXPECT_FALSE(error) << path << ": " << error.message();
}

// --- Holding a run between two of its steps -------------------------------

// Where a run is held: its main definition file is a FIFO that the test
// feeds. Once `lines` lines and one byte of the next are fed, the run has
// written `entries` entries of the main menu and then waits for the rest of
// that line; the test acts there, then feeds the rest and closes the FIFO.
struct Hold {
  int lines = -1;  // -1: the run is not held
  int entries = 0;
};
constexpr Hold kNoHold{};
constexpr Hold kAtScan{0, 0};             // headers written, FIFO opened
constexpr Hold kBeforeSecondEntry{1, 1};  // after "A", inside "X"
constexpr Hold kBeforeBottom{4, 3};       // after "C", inside "Y"

// A run reaches its hold within milliseconds of being fed; one that has not
// after this long never will (its screens differ from the board's steps), so
// the test fails now rather than at the suite's limit.
constexpr std::chrono::seconds kHoldBound{5};

// True when the tool holds no file under root open except the FIFO.
bool OnlyFifoOpen(int pid, const std::string& root_path, const std::string& fifo_path) {
  std::error_code error;
  // The kernel names open files by their resolved paths.
  const std::string root = fs::canonical(root_path, error).string();
  const std::string fifo = fs::canonical(fifo_path, error).string();
  if (error) return false;
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& fd : fs::directory_iterator(fds, error)) {
    const std::string target = fs::read_symlink(fd.path(), error).string();
    if (!error && target.starts_with(root + "/") && target != fifo &&
        !fs::is_directory(target, error))
      return false;
  }
  return !error;
}

std::size_t FileSize(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// The offset just past the first byte after line `lines` (CR LF lines).
std::size_t HoldOffset(const std::string& bytes, int lines) {
  if (lines <= 0) return 0;
  std::size_t at = 0;
  for (int i = 0; i < lines; ++i) at = bytes.find("\r\n", at) + 2;
  return at + 1;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the tool has ended; EPIPE
    done += static_cast<std::size_t>(n);
  }
}

struct FaultRun {
  RunResult result;
  bool held = true;              // false when the run was never held at its hold
  Tree before;                   // when the run started
  Tree at_hold;                  // right after the test acted (held runs)
  std::size_t done_at_hold = 0;  // steps complete when the run was held
  int pid = 0;                   // the tool's process, which names its temporary files
};

// The name of the run's file `file` (RunSteps' numbering).
std::string PathOf(const std::vector<Step>& steps, int file) {
  const std::size_t first = StepIndex(steps, file, 0);
  return first < steps.size() ? steps[first].path : std::string();
}

// The temporary file of the run's file for process pid, relative to the
// board: the second of its name for a plain screen whose name the cut made
// its colour screen's.
std::string TemporaryOf(const std::vector<Step>& steps, int file, int pid) {
  const std::string path = PathOf(steps, file);
  const bool second = file > 0 && file % 2 == 0 && PathOf(steps, file - 1) == path;
  return talvorik::file::TemporaryName(path, talvorik::file::ProcessOnThisNode(pid),
                                       second ? 2 : 1);
}

// Runs the tool on the board in root, held at `hold` where `act` runs.
// `wrapper` is a command line the tool is started under.
FaultRun RunFault(const std::string& root, const Board& board,
                  const std::vector<Step>& steps, Hold hold,
                  const std::function<void(int pid)>& act, RunOptions options = {},
                  const std::vector<std::string>& wrapper = {}) {
  FaultRun run;
  const std::string fifo = root + "/menus/SFMAIN.MNU";
  if (hold.lines >= 0) {
    ::unlink(fifo.c_str());
    EXPECT_EQ(0, ::mkfifo(fifo.c_str(), 0644));
  }
  run.before = Snapshot(root);
  run.at_hold = run.before;
  options.cwd = root;
  const auto act_on = options.while_running;
  options.while_running = [&](int pid) {
    run.pid = pid;
    if (act_on) act_on(pid);
  };
  if (hold.lines >= 0) {
    options.while_running = [&](int pid) {
      run.pid = pid;
      struct sigaction ignore {}, old {};
      ignore.sa_handler = SIG_IGN;
      ::sigaction(SIGPIPE, &ignore, &old);
      int fd = -1;
      WaitFor(pid, [&] {
        fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return fd >= 0;
      }, kHoldBound);
      if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const std::size_t offset = HoldOffset(board.main_menu, hold.lines);
        WriteAll(fd, board.main_menu.substr(0, offset));
        run.done_at_hold = StepIndex(steps, kMainBbsFile, hold.entries) + 1;
        const std::size_t held_size = BytesThrough(steps, kMainBbsFile, hold.entries);
        const std::string written = root + "/" + TemporaryOf(steps, kMainBbsFile, pid);
        run.held = WaitFor(pid, [&] {
          return FileSize(written) == held_size && OnlyFifoOpen(pid, root, fifo);
        }, kHoldBound);
        EXPECT_TRUE(run.held) << "the run was never held: it ended, or " << written
                              << " never reached the " << held_size << " bytes of its steps";
        EXPECT_TRUE(SameTree(Written(run.before, steps, run.done_at_hold, pid), Snapshot(root)))
            << "while the run is held";
        if (run.held) act(pid);
        run.at_hold = Snapshot(root);
        WriteAll(fd, board.main_menu.substr(offset));
        ::close(fd);
      } else {
        run.held = false;
        ADD_FAILURE() << "the run never opened its main definition file";
      }
      ::sigaction(SIGPIPE, &old, nullptr);
    };
  }
  std::vector<std::string> argv = wrapper;
  argv.insert(argv.end(), {ToolPath(), "talvorik.cfg", board.level});
  run.result = RunProgram(argv, options);
  return run;
}

// The screens of every menu of the fault board as an earlier run left
// them, each a short file of its own; with them the check stays off, or
// it would end the run at the first.
// Where the cut gives several screens one name, that name holds the old
// file of the last of them.
void WriteOldScreens(const ScreenDir& screens, const TempDir& dir, Board* board) {
  board->config[26] = "N";
  for (const char* stem : {"MAIN", "FILE", "MSG"})
    for (const char* extension : {".CLR", ".BBS"}) {
      const std::string name = ScreenName(screens, stem, extension);
      WriteFile(dir / name, "old " + name + "\r\n");
    }
}

// Sets up the fault board in screens, applies one fault and runs it with
// nothing held back. The report must name status and where, and the tree
// must hold exactly what stood there before, with the files that the run
// finished before the first write to the run's file `file`.
void ExpectStopAtScreen(const ScreenDir& screens, const char* name, int file,
                        const std::function<void(const TempDir&, Board*)>& fault, int status,
                        CodeLocation where) {
  TempDir dir;
  Board board = FaultBoard(screens);
  board.Write(dir.path());
  fault(dir, &board);
  WriteFile(dir / "talvorik.cfg", CrLfLines(board.config));
  const auto steps = RunSteps(board);
  const FaultRun run = RunFault(dir.path(), board, steps, kNoHold, nullptr);
  EXPECT_EQ(status, run.result.status) << screens.name << ", " << name;
  EXPECT_TRUE(SameBytes(Report(status, where), run.result.out)) << screens.name << ", " << name;
  EXPECT_TRUE(SameTree(Finished(run.before, steps, StepIndex(steps, file, 0)),
                       Snapshot(dir.path())))
      << screens.name << ", " << name;
}

}  // namespace

// --- Configuration file ----------------------------------------------------

TEST(ConfigurationFaults, EndTheRunBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    std::string config;
    int status;
    CodeLocation where;
  } cases[] = {
      {"missing file", "absent.cfg", 2, kConfigOpen},
      {"missing directory", "nowhere/talvorik.cfg", 3, kConfigOpen},
      {"a directory", "screens", 5, kConfigOpen},
      {"read error", "memory.cfg", 162, kConfigRead},
  };
  for (const ScreenDir& screens : kScreenDirs)
    for (const auto& c : cases) {
      SCOPED_TRACE(screens.name);
      TempDir dir;
      FaultBoard(screens).Write(dir.path());
      ToReadError(dir / "memory.cfg");
      const Tree before = Snapshot(dir.path());
      const RunResult result = RunTool({c.config, "20"}, {.cwd = dir.path()});
      EXPECT_EQ(c.status, result.status) << c.name;
      EXPECT_TRUE(SameBytes(Report(c.status, c.where), result.out)) << c.name;
      EXPECT_EQ("", result.err) << c.name;
      EXPECT_TRUE(SameTree(before, Snapshot(dir.path()))) << c.name;
    }
}

// --- Definition files --------------------------------------------------------

// The menu that stops keeps its old screens; the menus before it are
// finished, the ones after it not begun.
TEST(DefinitionFaults, LeaveTheirMenusOldScreensAndStop) {
  const struct {
    const char* name;
    int file;  // the plain screen of the menu that stops
    std::function<void(const TempDir&, Board*)> fault;
    int status;
    CodeLocation where;
  } cases[] = {
      {"main menu: missing file", kMainBbsFile,
       [](const TempDir& dir, Board*) { Remove(dir / "menus/SFMAIN.MNU"); }, 2,
       kDefinitionOpen},
      {"file menu: missing file", kFileBbsFile,
       [](const TempDir& dir, Board*) { Remove(dir / "menus/SFFILE.MNU"); }, 2,
       kDefinitionOpen},
      {"message menu: missing file", kMessageBbsFile,
       [](const TempDir& dir, Board*) { Remove(dir / "menus/SFMSG.MNU"); }, 2,
       kDefinitionOpen},
      {"main menu: missing directory", kMainBbsFile,
       [](const TempDir&, Board* board) { board->config[0] = "nomenus/"; }, 3,
       kDefinitionOpen},
      {"file menu: a directory", kFileBbsFile,
       [](const TempDir& dir, Board*) { ToDirectory(dir / "menus/SFFILE.MNU"); }, 5,
       kDefinitionOpen},
      {"message menu: read error", kMessageBbsFile,
       [](const TempDir& dir, Board*) { ToReadError(dir / "menus/SFMSG.MNU"); }, 162,
       kDefinitionEndTest},
  };
  for (const ScreenDir& screens : kScreenDirs)
    for (const auto& c : cases) {
      ExpectStopAtScreen(screens, c.name, c.file, c.fault, c.status, c.where);
      const std::string with_old = std::string(c.name) + ", old screens";
      ExpectStopAtScreen(
          screens, with_old.c_str(), c.file,
          [&](const TempDir& dir, Board* board) {
            WriteOldScreens(screens, dir, board);
            c.fault(dir, board);
          },
          c.status, c.where);
    }
}

// Without SFFILE.MNU the file menu keeps exactly its old screens, and the
// screen directory holds nothing else: the main menu's new screens and the
// message menu's old ones.
TEST(DefinitionFaults, AMissingFileMenuLeavesItsOldScreensAndNoOtherFile) {
  TempDir dir;
  Board board = FaultBoard();
  board.missing = {"SFFILE.MNU"};
  WriteOldScreens(kScreenDirs[0], dir, &board);
  board.Write(dir.path());
  const auto steps = RunSteps(board);
  const RunResult result = RunTool({"talvorik.cfg", "20"}, {.cwd = dir.path()});
  EXPECT_EQ(2, result.status);
  EXPECT_TRUE(SameBytes(Report(2, kDefinitionOpen), result.out));
  const std::vector<std::string> expected = {"FILE20.BBS", "FILE20.CLR", "MAIN20.BBS",
                                             "MAIN20.CLR", "MSG20.BBS",  "MSG20.CLR"};
  EXPECT_EQ(expected, ListDir(dir / "screens"));
  EXPECT_TRUE(SameBytes("old screens/FILE20.CLR\r\n", ReadFile(dir / kFileClr)));
  EXPECT_TRUE(SameBytes("old screens/FILE20.BBS\r\n", ReadFile(dir / "screens/FILE20.BBS")));
  EXPECT_TRUE(SameBytes("old screens/MSG20.BBS\r\n", ReadFile(dir / kMessageBbs)));
  std::string main_bbs;
  for (const Step& step : steps)
    if (step.path == kMainBbs) main_bbs += step.bytes;
  EXPECT_TRUE(SameBytes(main_bbs, ReadFile(dir / kMainBbs)));
}

// --- Screens at create -------------------------------------------------------

// A screen whose name the cut gives to a screen that the run writes
// earlier meets its fault there: that screen's create, or its first write,
// fails as its own would.
TEST(ScreenCreateFaults, StopAtTheScreenThatCannotBeWritten) {
  enum Fault { kDirectory, kFullDevice };
  const struct {
    const char* name;
    const char* stem;
    const char* extension;
    Fault fault;
  } cases[] = {
      {"directory in place of the colour screen", "MAIN", ".CLR", kDirectory},
      {"directory in place of the plain screen", "MAIN", ".BBS", kDirectory},
      {"colour screen on a full device", "MAIN", ".CLR", kFullDevice},
      {"plain screen on a full device", "MAIN", ".BBS", kFullDevice},
      {"file menu: directory in place of the colour screen", "FILE", ".CLR", kDirectory},
      {"message menu: plain screen on a full device", "MSG", ".BBS", kFullDevice},
  };
  // The failed screen keeps what stood there; everything finished before it
  // is whole, and nothing else is written.
  for (const ScreenDir& screens : kScreenDirs) {
    for (const auto& c : cases) {
      const std::string name = ScreenName(screens, c.stem, c.extension);
      const int file = FileOf(RunSteps(FaultBoard(screens)), name);
      const bool color = file % 2 == 1;
      const bool directory = c.fault == kDirectory;
      const CodeLocation where = directory ? (color ? kColorCreate : kPlainCreate)
                                           : (color ? kColorWriteTop : kPlainWriteTop);
      ExpectStopAtScreen(
          screens, c.name, file,
          [&](const TempDir& dir, Board* board) {
            if (directory) return ToDirectory(dir / name);
            ToFullDevice(dir / name);
            // The check would take the link for an existing colour screen.
            board->config[26] = "N";
          },
          directory ? 5 : 101, where);
    }
    ExpectStopAtScreen(
        screens, "missing screen directory", kMainClrFile,
        [](const TempDir&, Board* board) { board->config[1].replace(0, 8, "nothere/"); }, 3,
        kColorCreate);
  }
}

// --- Run record --------------------------------------------------------------

TEST(RunRecordFaults, StopTheRunBeforeAnyScreen) {
  for (const ScreenDir& screens : kScreenDirs) {
    SCOPED_TRACE(screens.name);
    const struct {
      const char* name;
      std::string node_tag;
      std::function<void(const TempDir&)> fault;
      int status;
      CodeLocation where;
    } cases[] = {
        {"directory in its place", "1", [](const TempDir& dir) { ToDirectory(dir / kRecord); },
         5, kRecordCreate},
        {"on a full device", "1", [](const TempDir& dir) { ToFullDevice(dir / kRecord); }, 101,
         kRecordWriteScreenDir},
        {"missing directory", "sub/1", [](const TempDir&) {}, 3, kRecordCreate},
    };
    for (const auto& c : cases) {
      TempDir dir;
      Board board = FaultBoard(screens);
      board.config[27] = c.node_tag;
      board.Write(dir.path());
      c.fault(dir);
      const FaultRun run = RunFault(dir.path(), board, RunSteps(board), kNoHold, nullptr);
      EXPECT_EQ(c.status, run.result.status) << c.name;
      EXPECT_TRUE(SameBytes(Report(c.status, c.where), run.result.out)) << c.name;
      EXPECT_TRUE(SameTree(run.before, Snapshot(dir.path()))) << c.name;
    }
  }
}

// --- A file-size limit: writes that stop part-way ----------------------------

TEST(FileSizeLimit, AWriteThatStopsPartWayLeavesNoPartOfItsFile) {
  for (const ScreenDir& screens : kScreenDirs) {
    SCOPED_TRACE(screens.name);
    const Board board = FaultBoard(screens);
    const auto steps = RunSteps(board);
    const std::string& header = steps[StepIndex(steps, kMainClrFile, 0)].bytes;
    const std::size_t top_line = header.find("\r\n") + 2;
    const struct {
      const char* name;
      int file;
      int nth;            // the step of that file that stops part-way
      std::size_t kept;   // bytes of it that reach the file
      CodeLocation where;
    } cases[] = {
        {"run record, second line", kRecordFile, 1, 2, kRecordWriteLevel},
        {"colour screen, title line", kMainClrFile, 0, top_line + 10, kColorWriteTitle},
        {"colour screen full after its header", kMainClrFile, 1, 0, kColorWriteEntry},
        {"colour screen, second entry", kMainClrFile, 2, 7, kColorWriteEntry},
        {"colour screen, bottom line", kMainClrFile, -1, 20, kColorWriteBottom},
    };
    for (const auto& c : cases) {
      TempDir dir;
      board.Write(dir.path());
      // The limit lets the file grow to what it holds before that step, plus
      // the bytes kept of it.
      const std::size_t before = c.nth == 0 ? 0 : BytesThrough(steps, c.file, c.nth - 1);
      const long limit = static_cast<long>(before + c.kept);
      const FaultRun run = RunFault(dir.path(), board, steps, kNoHold, nullptr,
                                    {.cwd = dir.path(), .max_file_size = limit});
      EXPECT_EQ(101, run.result.status) << c.name;
      EXPECT_TRUE(SameBytes(Report(101, c.where), run.result.out)) << c.name;
      EXPECT_TRUE(SameTree(Finished(run.before, steps, StepIndex(steps, c.file, c.nth)),
                           Snapshot(dir.path())))
          << c.name << " (limit " << limit << ")";
    }
  }
}

// --- The open-file limit -----------------------------------------------------

// Every file is closed before the next one is opened, except that entries
// are appended while the definition file is open. With only one descriptor
// beyond the standard three, the first entry is the first open that fails;
// a run that selects no entry never needs two and completes, and so does
// every run with two descriptors beyond the three. (With no
// descriptor beyond the three, the dynamic loader itself cannot start the
// tool, so the configuration file's open cannot be made to fail this way.)
TEST(OpenFileLimit, OnlyTheEntryOpenedDuringTheScanNeedsASecondDescriptor) {
  for (const ScreenDir& screens : kScreenDirs) {
    SCOPED_TRACE(screens.name);
    {
      TempDir dir;
      const Board board = FaultBoard(screens);
      board.Write(dir.path());
      const auto steps = RunSteps(board);
      const FaultRun run =
          RunFault(dir.path(), board, steps, kNoHold, nullptr,
                   {.cwd = dir.path(), .max_open_files = 4});
      EXPECT_EQ(4, run.result.status);
      EXPECT_TRUE(SameBytes(Report(4, kColorOpenEntry), run.result.out));
      EXPECT_TRUE(SameTree(Finished(run.before, steps, StepIndex(steps, kMainClrFile, 1)),
                           Snapshot(dir.path())));
    }
    {
      TempDir dir;
      Board board = FaultBoard(screens);
      board.level = "-1";  // selects no line of any menu
      board.Write(dir.path());
      const auto steps = RunSteps(board);
      const FaultRun run =
          RunFault(dir.path(), board, steps, kNoHold, nullptr,
                   {.cwd = dir.path(), .max_open_files = 4});
      EXPECT_EQ(0, run.result.status) << run.result.out;
      EXPECT_EQ("", run.result.out);
      EXPECT_TRUE(SameTree(Finished(run.before, steps, steps.size()), Snapshot(dir.path())));
    }
    {
      TempDir dir;
      const Board board = FaultBoard(screens);
      board.Write(dir.path());
      const auto steps = RunSteps(board);
      const FaultRun run =
          RunFault(dir.path(), board, steps, kNoHold, nullptr,
                   {.cwd = dir.path(), .max_open_files = 5});
      EXPECT_EQ(0, run.result.status) << run.result.out;
      EXPECT_TRUE(SameTree(Finished(run.before, steps, steps.size()), Snapshot(dir.path())));
    }
  }
}

// --- Faults between two steps of a run --------------------------------------

// A screen's temporary file that changed since its last step stops the run
// at its next step; the run then removes what is left of its temporary
// files (a directory put in the place of one stays) and every other file
// is as the test left it.
TEST(BetweenSteps, ATemporaryFileThatChangedSinceItsLastStepStopsTheRun) {
  using Steps = std::vector<Step>;
  using Act = std::function<void(const std::string& root, const Steps&, int pid)>;
  const Act remove_clr = [](const std::string& root, const Steps& steps, int pid) {
    Remove(root + "/" + TemporaryOf(steps, kMainClrFile, pid));
  };
  const Act remove_bbs = [](const std::string& root, const Steps& steps, int pid) {
    Remove(root + "/" + TemporaryOf(steps, kMainBbsFile, pid));
  };
  const Act remove_directory = [](const std::string& root, const Steps&, int) {
    RemoveTree(root + "/screens");
  };
  const Act directory_at_clr = [](const std::string& root, const Steps& steps, int pid) {
    ToDirectory(root + "/" + TemporaryOf(steps, kMainClrFile, pid));
  };
  const Act full_clr = [](const std::string& root, const Steps& steps, int pid) {
    ToFullDevice(root + "/" + TemporaryOf(steps, kMainClrFile, pid));
  };
  const Act full_bbs = [](const std::string& root, const Steps& steps, int pid) {
    ToFullDevice(root + "/" + TemporaryOf(steps, kMainBbsFile, pid));
  };
  const struct {
    const char* name;
    Hold hold;
    Act act;
    int status;
    CodeLocation where;
  } cases[] = {
      {"colour screen's file removed before an entry", kBeforeSecondEntry, remove_clr, 2,
       kColorOpenEntry},
      {"plain screen's file removed before an entry", kBeforeSecondEntry, remove_bbs, 2,
       kPlainOpenEntry},
      {"screen directory removed before an entry", kBeforeSecondEntry, remove_directory, 3,
       kColorOpenEntry},
      {"directory in place of the colour screen's file before an entry", kBeforeSecondEntry,
       directory_at_clr, 5, kColorOpenEntry},
      {"colour screen's file on a full device before an entry", kBeforeSecondEntry, full_clr,
       101, kColorWriteEntry},
      {"plain screen's file on a full device before an entry", kBeforeSecondEntry, full_bbs,
       101, kPlainWriteEntry},
      {"colour screen's file removed before its bottom line", kBeforeBottom, remove_clr, 2,
       kColorOpenBottom},
      {"plain screen's file removed before its bottom line", kBeforeBottom, remove_bbs, 2,
       kPlainOpenBottom},
      {"screen directory removed before the bottom lines", kBeforeBottom, remove_directory, 3,
       kColorOpenBottom},
      {"directory in place of the colour screen's file before its bottom line", kBeforeBottom,
       directory_at_clr, 5, kColorOpenBottom},
      {"colour screen's file on a full device before its bottom line", kBeforeBottom, full_clr,
       101, kColorWriteBottom},
      {"plain screen's file on a full device before its bottom line", kBeforeBottom, full_bbs,
       101, kPlainWriteBottom},
  };
  for (const ScreenDir& screens : kScreenDirs) {
    SCOPED_TRACE(screens.name);
    for (const auto& c : cases) {
      TempDir dir;
      const Board board = FaultBoard(screens);
      board.Write(dir.path());
      const auto steps = RunSteps(board);
      const FaultRun run = RunFault(dir.path(), board, steps, c.hold,
                                    [&](int pid) { c.act(dir.path(), steps, pid); });
      ASSERT_TRUE(run.held) << c.name << ": no later case can be held either";
      EXPECT_EQ(c.status, run.result.status) << c.name;
      EXPECT_TRUE(SameBytes(Report(c.status, c.where), run.result.out)) << c.name;
      EXPECT_TRUE(SameTree(WithoutTemporaries(run.at_hold), Snapshot(dir.path()))) << c.name;
    }
  }
}

// A directory put at a screen's name while the run writes it stops the run
// at that screen's rename with 5. The colour screen is renamed before the
// plain one: a directory at the plain screen's name leaves the new colour
// screen in place, unless the cut gives both one name, where the colour
// screen's rename meets it.
TEST(BetweenSteps, ADirectoryAtAScreensNameStopsItsRename) {
  for (const ScreenDir& screens : kScreenDirs)
    for (const char* extension : {".CLR", ".BBS"}) {
      SCOPED_TRACE(std::string(screens.name) + ", directory at the name of MAIN20" + extension);
      TempDir dir;
      const Board board = FaultBoard(screens);
      board.Write(dir.path());
      const auto steps = RunSteps(board);
      const std::string name = ScreenName(screens, "MAIN", extension);
      const bool color = FileOf(steps, name) == kMainClrFile;
      const FaultRun run = RunFault(dir.path(), board, steps, kBeforeBottom,
                                    [&](int) { ToDirectory(dir / name); });
      ASSERT_TRUE(run.held) << "no later case can be held either";
      EXPECT_EQ(5, run.result.status);
      EXPECT_TRUE(SameBytes(Report(5, color ? kColorRename : kPlainRename), run.result.out));
      Tree expected = WithoutTemporaries(run.at_hold);
      if (!color) {
        std::string color_screen;
        for (const Step& step : steps)
          if (step.file == kMainClrFile) color_screen += step.bytes;
        expected[PathOf(steps, kMainClrFile)] = FileEntry(color_screen);
      }
      EXPECT_TRUE(SameTree(expected, Snapshot(dir.path())));
    }
}

// --- Access denied -----------------------------------------------------------

// As a user that permission bits stop (RunAsUnprivileged), a screen
// directory that user may not write, or an old screen it may not write in
// one it may, ends the run with 5 at the create of the first screen of the
// run that has that name; the menus before it are finished, and nothing
// else is written.
TEST(AccessDenied, AScreenTheUserMayNotWriteIsError5) {
  if (const std::string why = WhyNoUnprivilegedRuns(); !why.empty()) GTEST_SKIP() << why;
  const struct {
    const char* name;
    const char* stem;  // the screen the user may not write; none: the directory
    const char* extension;
  } cases[] = {
      {"screen directory not writable", nullptr, nullptr},
      {"main colour screen not writable", "MAIN", ".CLR"},
      {"message plain screen not writable", "MSG", ".BBS"},
  };
  for (const ScreenDir& screens : kScreenDirs)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(screens.name) + ", " + c.name);
      TempDir dir;
      Board board = FaultBoard(screens);
      board.config[26] = "N";  // the check would stop at an old colour screen
      board.Write(dir.path());
      const auto steps = RunSteps(board);
      int file = kMainClrFile;
      for (const std::string& path : {dir.path(), dir / "menus"})
        ASSERT_EQ(0, ::chmod(path.c_str(), 0755));
      ASSERT_EQ(0, ::chmod((dir / "screens").c_str(), c.stem ? 0777 : 0755));
      if (c.stem) {
        const std::string name = ScreenName(screens, c.stem, c.extension);
        WriteFile(dir / name, "old screen\r\n");
        ASSERT_EQ(0, ::chmod((dir / name).c_str(), 0644));
        file = FileOf(steps, name);
      }
      const Tree before = Snapshot(dir.path());
      std::vector<std::string> argv = RunAsUnprivileged(ToolPath());
      argv.insert(argv.end(), {"talvorik.cfg", board.level});
      const RunResult result = RunProgram(argv, {.cwd = dir.path()});
      EXPECT_EQ(5, result.status) << result.err;
      EXPECT_TRUE(SameBytes(Report(5, file % 2 == 1 ? kColorCreate : kPlainCreate), result.out));
      EXPECT_TRUE(
          SameTree(Finished(before, steps, StepIndex(steps, file, 0)), Snapshot(dir.path())));
    }
}

// --- Read-only mounts --------------------------------------------------------

namespace {

// How this machine lets a test mount in a private mount namespace: the
// unshare options, or empty with the reason in *why_not.
std::vector<std::string> NamespaceOptions(std::string* why_not) {
  static std::string reason;
  static const std::vector<std::string> options = [] {
    if (::access("/usr/bin/unshare", X_OK) != 0 || ::access("/usr/bin/nsenter", X_OK) != 0) {
      reason = "unshare or nsenter is not installed";
      return std::vector<std::string>{};
    }
    TempDir probe;
    // A read-only bind mount that refuses a new file, and a namespace that
    // nsenter can join.
    const std::string script =
        "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && "
        "! (: > \"$1/probe\") 2>/dev/null && nsenter -t $$ -m -- true";
    for (std::vector<std::string> tried : {std::vector<std::string>{"-m"},
                                           std::vector<std::string>{"-r", "-m"}}) {
      std::vector<std::string> argv{"/usr/bin/unshare"};
      argv.insert(argv.end(), tried.begin(), tried.end());
      argv.insert(argv.end(), {"--", "/bin/sh", "-c", script, "sh", probe.path()});
      const RunResult result = RunProgram(argv, {.cwd = probe.path()});
      if (result.status == 0) return tried;
      reason += (reason.empty() ? "" : "; ") + ("unshare " + tried.back() + ": ") + result.err;
    }
    return std::vector<std::string>{};
  }();
  *why_not = "no read-only mount in a private mount namespace here (" + reason + ")";
  return options;
}

// The command line that runs the tool in a private mount namespace where
// `directory` is a bind mount of itself, read-only when read_only is set.
std::vector<std::string> InNamespace(const std::vector<std::string>& options,
                                     const std::string& directory, bool read_only) {
  std::vector<std::string> argv{"/usr/bin/unshare"};
  argv.insert(argv.end(), options.begin(), options.end());
  // "cd" again so that a mount over the current directory is the one used.
  argv.insert(argv.end(),
              {"--", "/bin/sh", "-c",
               "set -e; mount --bind \"$1\" \"$1\"; "
               "if [ \"$2\" = ro ]; then mount -o remount,bind,ro \"$1\"; fi; "
               "cd \"$PWD\"; shift 2; exec \"$@\"",
               "sh", directory, read_only ? "ro" : "rw"});
  return argv;
}

}  // namespace

TEST(ReadOnlyMount, AWriteProtectedMediumIsError150) {
  std::string why_not;
  const std::vector<std::string> options = NamespaceOptions(&why_not);
  if (options.empty()) GTEST_SKIP() << why_not;
  const struct {
    const char* name;
    std::string mounted;  // relative to the board's directory; "" for itself
    bool read_only_from_start;
    Hold hold;
    int file;  // the run's file whose step fails
    int nth;
    CodeLocation where;
  } cases[] = {
      {"screen directory read-only from the start", "screens", true, kNoHold, kMainClrFile, 0,
       kColorCreate},
      {"current directory read-only: the run record", "", true, kNoHold, kRecordFile, 0,
       kRecordCreate},
      {"screen directory made read-only before an entry", "screens", false,
       kBeforeSecondEntry, kMainClrFile, 2, kColorOpenEntry},
      {"screen directory made read-only before the bottom line", "screens", false,
       kBeforeBottom, kMainClrFile, -1, kColorOpenBottom},
  };
  for (const ScreenDir& screens : kScreenDirs) {
    SCOPED_TRACE(screens.name);
    for (const auto& c : cases) {
      TempDir dir;
      const Board board = FaultBoard(screens);
      board.Write(dir.path());
      const auto steps = RunSteps(board);
      const std::string mounted = c.mounted.empty() ? dir.path() : dir / c.mounted;
      const auto remount = [&](int pid) {
        std::vector<std::string> argv{"/usr/bin/nsenter", "-t", std::to_string(pid)};
        if (options.size() > 1) argv.push_back("-U");
        argv.insert(argv.end(), {"-m", "--", "mount", "-o", "remount,bind,ro", mounted});
        const RunResult result = RunProgram(argv, {.cwd = dir.path()});
        EXPECT_EQ(0, result.status) << c.name << ": " << result.err;
      };
      const FaultRun run = RunFault(dir.path(), board, steps, c.hold, remount, {},
                                    InNamespace(options, mounted, c.read_only_from_start));
      ASSERT_TRUE(run.held) << c.name << ": no later case can be held either";
      EXPECT_EQ(150, run.result.status) << c.name << ": " << run.result.err;
      EXPECT_TRUE(SameBytes(Report(150, c.where), run.result.out)) << c.name;
      // A medium that became read-only keeps the temporary files the run can
      // no longer remove; the screens' names are untouched.
      const Tree expected = c.hold.lines >= 0 ? run.at_hold
                                              : Finished(run.before, steps,
                                                         StepIndex(steps, c.file, c.nth));
      EXPECT_TRUE(SameTree(expected, Snapshot(dir.path()))) << c.name;
    }
  }
}

// --- A full medium ------------------------------------------------------------

// screens/ on a tiny tmpfs, its old screens copied in and then filled up:
// the first write of the first screen fails with 101, and screens/ keeps
// exactly its old screens, wherever the cut gives them one name.
TEST(FullMedium, AFullTmpfsIsError101AndKeepsTheOldScreens) {
  std::string why_not;
  const std::vector<std::string> options = NamespaceOptions(&why_not);
  if (options.empty()) GTEST_SKIP() << why_not;
  for (const ScreenDir& screens : kScreenDirs) {
    SCOPED_TRACE(screens.name);
    TempDir dir;
    Board board = FaultBoard(screens);
    board.Write(dir.path());
    WriteOldScreens(screens, dir, &board);
    WriteFile(dir / "talvorik.cfg", CrLfLines(board.config));
    const Tree before = Snapshot(dir / "screens");
    // The tool's output goes to files beside screens/, and what it leaves
    // there is copied out to after/ before the mount goes.
    const std::string script =
        "set -e; mount --make-rprivate /; cp -a screens keep; "
        "mount -t tmpfs -o size=64k tmpfs screens; cp -a keep/. screens/; "
        "dd if=/dev/zero of=screens/filler bs=1k 2>/dev/null || true; cd \"$PWD\"; "
        "set +e; \"$0\" talvorik.cfg 20 > out 2> err; echo $? > status; "
        "mkdir after; cp -a screens/. after/";
    std::vector<std::string> argv{"/usr/bin/unshare"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {"--", "/bin/sh", "-c", script, ToolPath()});
    const RunResult shell = RunProgram(argv, {.cwd = dir.path()});
    ASSERT_EQ(0, shell.status) << shell.err;
    EXPECT_EQ("101\n", ReadFile(dir / "status"));
    EXPECT_TRUE(SameBytes(Report(101, kColorWriteTop), ReadFile(dir / "out")));
    Tree after = Snapshot(dir / "after");
    after.erase("filler");
    EXPECT_TRUE(SameTree(before, after));
  }
}

// --- Interrupt ---------------------------------------------------------------

// Ctrl+C removes the run's temporary files before it ends the run: the
// run record it had finished stays, nothing else is written.
TEST(Interrupt, SigintWhileReadingAFifoEndsWith255AndRemovesTheTemporaryFiles) {
  const struct {
    const char* name;
    Hold hold;
  } cases[] = {
      {"right after the headers", kAtScan},
      {"after the first entry", kBeforeSecondEntry},
  };
  for (const ScreenDir& screens : kScreenDirs) {
    SCOPED_TRACE(screens.name);
    for (const auto& c : cases) {
      TempDir dir;
      const Board board = FaultBoard(screens);
      board.Write(dir.path());
      const auto steps = RunSteps(board);
      const FaultRun run = RunFault(dir.path(), board, steps, c.hold, [](int pid) {
        ASSERT_EQ(0, ::kill(pid, SIGINT));
        WaitFor(pid, [] { return false; }, kHoldBound);
      });
      ASSERT_TRUE(run.held) << c.name << ": no later case can be held either";
      EXPECT_EQ(255, run.result.status) << c.name;
      EXPECT_EQ("", run.result.out) << c.name;
      EXPECT_EQ("", run.result.err) << c.name;
      EXPECT_TRUE(SameTree(Finished(run.before, steps, run.done_at_hold), Snapshot(dir.path())))
          << c.name;
    }
  }
}

// A hang-up or a termination removes the run's temporary files as an
// interrupt does, and the process ends by the signal.
TEST(Interrupt, SighupAndSigtermRemoveTheTemporaryFilesAndEndByTheSignal) {
  for (const ScreenDir& screens : kScreenDirs) {
    SCOPED_TRACE(screens.name);
    for (const int signal : {SIGHUP, SIGTERM}) {
      TempDir dir;
      const Board board = FaultBoard(screens);
      board.Write(dir.path());
      const auto steps = RunSteps(board);
      const FaultRun run = RunFault(dir.path(), board, steps, kBeforeBottom, [signal](int pid) {
        ASSERT_EQ(0, ::kill(pid, signal));
        WaitFor(pid, [] { return false; }, kHoldBound);
      });
      ASSERT_TRUE(run.held) << signal;
      EXPECT_EQ(128 + signal, run.result.status) << signal;
      EXPECT_EQ("", run.result.out) << signal;
      EXPECT_TRUE(SameTree(Finished(run.before, steps, run.done_at_hold), Snapshot(dir.path())))
          << signal;
      EXPECT_FALSE(FileExists(dir / TemporaryOf(steps, kMainClrFile, run.pid))) << signal;
    }
  }
}

// A run killed outright can remove nothing: every screen's name holds what
// it held before, and only the run's temporary files, named with its
// process id, hold what had reached them.
TEST(Interrupt, SigkillLeavesTheOldScreensAndTheTemporaryFilesOfTheRun) {
  for (const ScreenDir& screens : kScreenDirs) {
    SCOPED_TRACE(screens.name);
    TempDir dir;
    const Board board = FaultBoard(screens);
    board.Write(dir.path());
    const auto steps = RunSteps(board);
    const FaultRun run = RunFault(dir.path(), board, steps, kBeforeBottom, [](int pid) {
      ASSERT_EQ(0, ::kill(pid, SIGKILL));
      WaitFor(pid, [] { return false; }, kHoldBound);
    });
    ASSERT_TRUE(run.held);
    EXPECT_EQ(128 + SIGKILL, run.result.status);
    EXPECT_EQ("", run.result.out);
    EXPECT_TRUE(
        SameTree(Written(run.before, steps, run.done_at_hold, run.pid), Snapshot(dir.path())));
    EXPECT_TRUE(FileExists(dir / TemporaryOf(steps, kMainClrFile, run.pid)));
  }
}

// --- Standard output ---------------------------------------------------------

// A batch runner that has closed its end of the tool's output pipe still
// gets the error number as the exit status, not a death by SIGPIPE.
TEST(StandardOutput, AClosedPipeStillEndsWithTheRunsStatus) {
  // The failure report goes to standard output, the usage message to
  // standard error; with the reader gone, the write fails and the status
  // is still the run's own.
  const struct {
    const char* name;
    int stream;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"failure report", 1, {"absent.cfg", "20"}, 2},
      {"usage message", 2, {"only-one"}, 1},
  };
  for (const auto& c : cases) {
    TempDir dir;
    int ends[2];
    ASSERT_EQ(0, ::pipe(ends));
    ::close(ends[0]);
    std::vector<std::string> argv{ToolPath()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::vector<char*> raw;
    for (auto& arg : argv) raw.push_back(arg.data());
    raw.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::signal(SIGPIPE, SIG_DFL);
      ::dup2(ends[1], c.stream);
      if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
      ::execv(raw[0], raw.data());
      ::_exit(127);
    }
    ::close(ends[1]);
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status)) << c.name << ": ended by signal " << WTERMSIG(status);
    EXPECT_EQ(c.status, WEXITSTATUS(status)) << c.name;
    EXPECT_TRUE(ListDir(dir.path()).empty()) << c.name;
  }
}
