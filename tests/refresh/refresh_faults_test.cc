// talvorik-refresh against real faults: a file that cannot be read or
// written is named on standard error with the reason, the exit status is
// talvorik's error number for it, no temporary file is left, and every
// screen that was not yet replaced is as it was.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "faults/fault_support.h"
#include "file/replacement.h"
#include "support/board.h"
#include "support/test_support.h"

namespace {

std::string RefreshPath() { return TALVORIK_REFRESH_BINARY; }

RunResult Refresh(const std::string& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv{RefreshPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, {.cwd = dir});
}

// A small board whose screens of level 20 are there but stale: every menu
// lost an entry since they were written.
Board StaleBoard(const std::string& dir) {
  Board board;
  board.config[26] = "Y";
  board.main_menu = CrLfLines({DefinitionLineText('A', "Alpha", "0"),
                               DefinitionLineText('B', "Beta", "10")});
  board.file_menu = CrLfLines({DefinitionLineText('F', "Files", "0"),
                               DefinitionLineText('G', "Gifs", "5")});
  board.message_menu = CrLfLines({DefinitionLineText('M', "Mail", "0", 35),
                                  DefinitionLineText('N', "News", "5", 35)});
  EXPECT_EQ(0, board.Run(dir).status);
  board.main_menu = CrLfLines({DefinitionLineText('A', "Alpha", "0")});
  board.file_menu = CrLfLines({DefinitionLineText('F', "Files", "0")});
  board.message_menu = CrLfLines({DefinitionLineText('M', "Mail", "0", 35)});
  board.Write(dir);
  return board;
}

// The names in screens/ that are temporary files.
std::vector<std::string> TemporaryFiles(const std::string& screens) {
  std::vector<std::string> found;
  for (const std::string& name : ListDir(screens))
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  return found;
}

// Whether this machine lets a test mount in a private mount namespace.
std::string WhyNoMounts() {
  if (::access("/usr/bin/unshare", X_OK) != 0) return "unshare is not installed";
  TempDir probe;
  const RunResult result =
      RunProgram({"/usr/bin/unshare", "-m", "/bin/sh", "-c",
                  "mount --make-rprivate / && mount -t tmpfs -o size=16k tmpfs \"$1\"", "sh",
                  probe.path()},
                 {.cwd = probe.path()});
  return result.status == 0 ? "" : "cannot mount here: " + result.err;
}

// Runs the refresh in a private mount namespace after setup (a shell
// script that mounts over screens/ there); its output goes to files
// outside it, and the screens it leaves are copied out to after/.
RunResult RefreshInNamespace(const std::string& dir, const std::string& setup,
                             const std::vector<std::string>& args) {
  std::string command = "\"$0\"";
  for (std::size_t i = 0; i < args.size(); ++i) command += " \"$" + std::to_string(i + 1) + "\"";
  const std::string script =
      "mount --make-rprivate / && " + setup + " && cd \"$PWD\" && { " + command +
      " > out 2> err; echo $? > status; }; mkdir after && cp -a screens/. after/";
  std::vector<std::string> argv{"/usr/bin/unshare", "-m", "/bin/sh", "-c", script, RefreshPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  const RunResult shell = RunProgram(argv, {.cwd = dir});
  EXPECT_EQ(0, shell.status) << shell.err;
  RunResult result;
  result.status = std::stoi(ReadFile(dir + "/status"));
  result.out = ReadFile(dir + "/out");
  result.err = ReadFile(dir + "/err");
  return result;
}

// The screens that talvorik writes now for StaleBoard's level 20.
Tree CurrentScreens() {
  TempDir talvorik;
  Board written = StaleBoard(talvorik.path());
  written.config[26] = "N";
  EXPECT_EQ(0, written.Run(talvorik.path()).status);
  return Snapshot(talvorik / "screens");
}

// The id of a process that has ended.
int GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  EXPECT_EQ(child, ::waitpid(child, nullptr, 0));
  return static_cast<int>(child);
}

// Runs the refresh in dir as a user that permission bits stop
// (RunAsUnprivileged).
RunResult RefreshUnprivileged(const std::string& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv = RunAsUnprivileged(RefreshPath());
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, {.cwd = dir});
}

}  // namespace

// A directory where the third screen goes: found before any screen is
// replaced, so every screen stays as it was.
TEST(RefreshFaults, DirectoryAtAScreensName) {
  TempDir dir;
  StaleBoard(dir.path());
  ASSERT_EQ(0, ::unlink((dir / "screens/FILE20.CLR").c_str()));
  ASSERT_EQ(0, ::mkdir((dir / "screens/FILE20.CLR").c_str(), 0755));
  const Tree before = Snapshot(dir / "screens");

  const RunResult refresh = RunProgram({RefreshPath(), "talvorik.cfg"}, {.cwd = dir.path()});
  EXPECT_EQ(5, refresh.status);
  EXPECT_EQ("", refresh.out);
  EXPECT_EQ("talvorik-refresh: cannot write screens/FILE20.CLR: Is a directory\n", refresh.err);
  EXPECT_TRUE(SameTree(before, Snapshot(dir / "screens")));
}

// A screen the user may not write, in a directory that takes new files:
// refused as a create of it would be, and nothing replaced. As root, which
// permission bits do not stop, the refresh runs as the user nobody.
TEST(RefreshFaults, ScreenTheUserMayNotWrite) {
  TempDir dir;
  StaleBoard(dir.path());
  for (const std::string& path : {dir.path(), dir / "screens", dir / "menus"})
    ASSERT_EQ(0, ::chmod(path.c_str(), 0777));
  for (const std::string& name : ListDir(dir / "screens"))
    ASSERT_EQ(0, ::chmod((dir / ("screens/" + name)).c_str(), 0666));
  ASSERT_EQ(0, ::chmod((dir / "screens/MSG20.BBS").c_str(), 0444));
  const Tree before = Snapshot(dir / "screens");
  const RunResult refresh = RefreshUnprivileged(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(5, refresh.status);
  EXPECT_EQ("talvorik-refresh: cannot write screens/MSG20.BBS: Permission denied\n", refresh.err);
  EXPECT_TRUE(SameTree(before, Snapshot(dir / "screens")));
}

// screens/ on a tiny tmpfs that is full: the first screen cannot be
// written, and nothing changes.
TEST(RefreshFaults, FullDisk) {
  if (const std::string why = WhyNoMounts(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  StaleBoard(dir.path());
  const Tree before = Snapshot(dir / "screens");
  const RunResult refresh = RefreshInNamespace(
      dir.path(),
      "cp -a screens keep && mount -t tmpfs -o size=64k tmpfs screens && "
      "cp -a keep/. screens/ && { dd if=/dev/zero of=screens/filler bs=1k 2>/dev/null; true; }",
      {"talvorik.cfg"});
  EXPECT_EQ(101, refresh.status);
  EXPECT_EQ("", refresh.out);
  EXPECT_EQ("talvorik-refresh: cannot write screens/MAIN20.CLR: No space left on device\n",
            refresh.err);
  Tree after = Snapshot(dir / "after");
  after.erase("filler");
  EXPECT_TRUE(SameTree(before, after));
  EXPECT_TRUE(TemporaryFiles(dir / "after").empty());
}

// screens/ on a read-only bind mount: the first screen cannot be written.
TEST(RefreshFaults, ReadOnlyScreenDirectory) {
  if (const std::string why = WhyNoMounts(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  StaleBoard(dir.path());
  const Tree before = Snapshot(dir / "screens");
  const RunResult refresh = RefreshInNamespace(
      dir.path(), "mount --bind screens screens && mount -o remount,bind,ro screens",
      {"talvorik.cfg"});
  EXPECT_EQ(150, refresh.status);
  EXPECT_EQ("talvorik-refresh: cannot write screens/MAIN20.CLR: Read-only file system\n",
            refresh.err);
  EXPECT_TRUE(SameTree(before, Snapshot(dir / "after")));
  EXPECT_TRUE(SameTree(before, Snapshot(dir / "screens")));
}

// Files that cannot be read: the configuration, a definition file, a
// screen the user may not read (as root, the refresh runs as nobody).
TEST(RefreshFaults, FilesThatCannotBeRead) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* missing_menu;  // a definition file left out, if any
    bool unreadable_screen;
    int status;
    std::string err;
  } cases[] = {
      {"no configuration", {"nothere.cfg"}, nullptr, false, 2,
       "talvorik-refresh: cannot read nothere.cfg: No such file or directory\n"},
      {"no message definitions", {"talvorik.cfg"}, "SFMSG.MNU", false, 2,
       "talvorik-refresh: cannot read menus/SFMSG.MNU: No such file or directory\n"},
      {"a screen the user may not read", {"talvorik.cfg"}, nullptr, true, 5,
       "talvorik-refresh: cannot read screens/MAIN20.CLR: Permission denied\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Board board = StaleBoard(dir.path());
    if (c.unreadable_screen) {
      ASSERT_EQ(0, ::chmod((dir / "screens/MAIN20.CLR").c_str(), 0));
      for (const std::string& path : {dir.path(), dir / "screens", dir / "menus"})
        ::chmod(path.c_str(), 0777);
      for (const char* file : {"talvorik.cfg", "menus/SFMAIN.MNU", "menus/SFFILE.MNU",
                               "menus/SFMSG.MNU"})
        ::chmod((dir / file).c_str(), 0644);
    }
    if (c.missing_menu) ::unlink((dir / (std::string("menus/") + c.missing_menu)).c_str());
    const Tree before = Snapshot(dir.path());
    const RunResult refresh =
        c.unreadable_screen ? RefreshUnprivileged(dir.path(), c.args) : Refresh(dir.path(), c.args);
    EXPECT_EQ(c.status, refresh.status) << c.name;
    EXPECT_EQ("", refresh.out) << c.name;
    EXPECT_EQ(c.err, refresh.err) << c.name;
    EXPECT_TRUE(SameTree(before, Snapshot(dir.path()))) << c.name;
  }
}

// Standard output on /dev/full: the screens are written all the same, and
// the lines that could not be told make the status talvorik's error
// number for a full disk.
TEST(RefreshFaults, StandardOutputFull) {
  TempDir dir;
  StaleBoard(dir.path());
  const RunResult refresh = RunProgram(
      {"/bin/sh", "-c", "exec \"$0\" talvorik.cfg > /dev/full", RefreshPath()}, {.cwd = dir.path()});
  EXPECT_EQ(101, refresh.status);
  EXPECT_EQ("talvorik-refresh: cannot write standard output: No space left on device\n",
            refresh.err);
  TempDir talvorik;
  Board written = StaleBoard(talvorik.path());
  written.config[26] = "N";
  ASSERT_EQ(0, written.Run(talvorik.path()).status);
  EXPECT_TRUE(SameTree(Snapshot(talvorik / "screens"), Snapshot(dir / "screens")));
}

// The third screen's name is a mount point, which no rename may replace:
// the screens renamed before it are new and told, every other one is as it
// was, and no temporary file is left beside any of them.
TEST(RefreshFaults, RenameOverAMountPointFails) {
  if (const std::string why = WhyNoMounts(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  StaleBoard(dir.path());
  Tree expected = Snapshot(dir / "screens");
  const Tree current = CurrentScreens();
  for (const char* name : {"MAIN20.CLR", "MAIN20.BBS"}) expected[name] = current.at(name);
  const RunResult refresh = RefreshInNamespace(
      dir.path(), "cp screens/FILE20.CLR held && mount --bind held screens/FILE20.CLR",
      {"talvorik.cfg"});
  EXPECT_EQ(5, refresh.status);
  EXPECT_EQ("screens/MAIN20.CLR: written (was stale)\n"
            "screens/MAIN20.BBS: written (was stale)\n",
            refresh.out);
  EXPECT_EQ("talvorik-refresh: cannot write screens/FILE20.CLR: Device or resource busy\n",
            refresh.err);
  EXPECT_TRUE(SameTree(expected, Snapshot(dir / "after")));
  EXPECT_TRUE(SameTree(expected, Snapshot(dir / "screens")));
}

// A stopped run's temporary file that the user may not remove: root's file
// in a sticky directory, the refresh run as the user nobody. The removal
// is what failed, and nothing is written.
TEST(RefreshFaults, LeftoverThatCannotBeRemoved) {
  if (::geteuid() != 0) GTEST_SKIP() << "the refresh runs as the user nobody, which needs root";
  TempDir dir;
  StaleBoard(dir.path());
  const std::string leftover = talvorik::file::TemporaryName(
      "screens/MAIN20.CLR", talvorik::file::ProcessOnThisNode(GonePid()), 1);
  WriteFile(dir / leftover, "part of a screen");
  for (const std::string& path : {dir.path(), dir / "menus"})
    ASSERT_EQ(0, ::chmod(path.c_str(), 0755));
  ASSERT_EQ(0, ::chmod((dir / "screens").c_str(), 01777));
  const Tree before = Snapshot(dir.path());

  const RunResult refresh = RefreshUnprivileged(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(5, refresh.status);
  EXPECT_EQ("", refresh.out);
  EXPECT_EQ("talvorik-refresh: cannot remove " + leftover + ": Operation not permitted\n",
            refresh.err);
  EXPECT_TRUE(SameTree(before, Snapshot(dir.path())));
}

// The first screen is a link into a directory that the user may write but
// not read, so that its file system cannot be flushed through it: nothing
// is renamed, and every temporary file goes, there and beside the other
// screens.
TEST(RefreshFaults, FlushThroughADirectoryTheUserMayNotRead) {
  TempDir dir;
  StaleBoard(dir.path());
  WriteFile(dir / "other/main.clr", ReadFile(dir / "screens/MAIN20.CLR"));
  ASSERT_EQ(0, ::unlink((dir / "screens/MAIN20.CLR").c_str()));
  ASSERT_EQ(0, ::symlink("../other/main.clr", (dir / "screens/MAIN20.CLR").c_str()));
  for (const std::string& path : {dir.path(), dir / "menus"})
    ASSERT_EQ(0, ::chmod(path.c_str(), 0755));
  ASSERT_EQ(0, ::chmod((dir / "screens").c_str(), 0777));
  for (const std::string& name : ListDir(dir / "screens"))
    ASSERT_EQ(0, ::chmod((dir / ("screens/" + name)).c_str(), 0666));
  ASSERT_EQ(0, ::chmod((dir / "other").c_str(), 0333));
  const Tree before = Snapshot(dir.path());

  const RunResult refresh = RefreshUnprivileged(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(5, refresh.status);
  EXPECT_EQ("", refresh.out);
  EXPECT_EQ("talvorik-refresh: cannot write screens/MAIN20.CLR: Permission denied\n",
            refresh.err);
  EXPECT_TRUE(SameTree(before, Snapshot(dir.path())));
}
