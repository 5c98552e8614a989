// A file written whole: its temporary name, what it keeps of the file it
// replaces, where links lead and what is written in place.
#include "file/replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "stop/temporary_files.h"
#include "support/test_support.h"

using namespace talvorik::file;

namespace {

// Writes bytes whole under name through every step of a replacement; the
// error number of the first step that fails, 0 when all went through.
int WriteWhole(const std::string& name, const std::string& bytes) {
  Replacement replacement;
  File file;
  Status status = StartReplacement(name, &replacement, &file);
  if (status.ok()) status = WriteBytes(file, bytes);
  if (status.ok()) status = FlushReplacement(file, replacement);
  if (status.ok()) status = CloseFile(file);
  if (status.ok()) status = CommitReplacement(&replacement);
  return status.error;
}

struct stat StatusOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(0, ::lstat(path.c_str(), &info)) << path;
  return info;
}

// The user nobody, which permission bits do stop (the tests run as root).
constexpr uid_t kNobody = 65534;

}  // namespace

TEST(Replacement, TemporaryNamesTellTheFileAndTheRun) {
  EXPECT_EQ("screens/MAIN20.CLR.talvorik-4242.tmp", TemporaryName("screens/MAIN20.CLR", 4242, 1));
  EXPECT_EQ("screens/MAIN20.CLR.talvorik-4242-2.tmp", TemporaryName("screens/MAIN20.CLR", 4242, 2));
  EXPECT_EQ("TALV1.DAT.talvorik-7.tmp", TemporaryName("TALV1.DAT", 7, 1));
  // A process id at its full width, ten digits, every one of them kept.
  EXPECT_EQ("screens/MAIN20.CLR.talvorik-2147483647.tmp",
            TemporaryName("screens/MAIN20.CLR", 2147483647, 1));
  EXPECT_EQ("screens/MAIN20.CLR.talvorik-1000000000-100.tmp",
            TemporaryName("screens/MAIN20.CLR", 1000000000, 100));
  const struct {
    std::string name;
    int pid;  // 0: no temporary name
    std::string target = "";
  } cases[] = {
      {"screens/MAIN20.CLR.talvorik-4242.tmp", 4242, "screens/MAIN20.CLR"},
      {"/bbs/scr/MSG-1.BBS.talvorik-12-3.tmp", 12, "/bbs/scr/MSG-1.BBS"},
      {"TALV.DAT.talvorik-1.tmp", 1, "TALV.DAT"},
      {"screens/MAIN20.CLR", 0},
      {"screens/MAIN20.CLR.talvorik-.tmp", 0},
      {"screens/MAIN20.CLR.talvorik-42x.tmp", 0},
      {"screens/MAIN20.CLR.talvorik-42-.tmp", 0},
      {"screens/MAIN20.CLR.talvorik-0.tmp", 0},
      {"screens/.talvorik-42.tmp", 0},
      {"screens/MAIN20.CLR.talvorik-42.tmp/x", 0},
      {"screens/MAIN20.CLR.talvorik-42.tmpx", 0},
      {"screens/MAIN20.CLR.talvorik-9999999999.tmp", 0},
      {"screens/MAIN20.CLR.talvorik-2147483647.tmp", 2147483647, "screens/MAIN20.CLR"},
      {"screens/MAIN20.CLR.talvorik-1000000000-2.tmp", 1000000000, "screens/MAIN20.CLR"},
      {"screens/MAIN20.CLR.talvorik-2147483648.tmp", 0},
      // Only what TemporaryName writes: no leading zero, no n of 1, none
      // past the names a run tries.
      {"screens/MAIN20.CLR.talvorik-012.tmp", 0},
      {"screens/MAIN20.CLR.talvorik-42-1.tmp", 0},
      {"screens/MAIN20.CLR.talvorik-42-02.tmp", 0},
      {"screens/MAIN20.CLR.talvorik-42-100.tmp", 42, "screens/MAIN20.CLR"},
      {"screens/MAIN20.CLR.talvorik-42-101.tmp", 0},
      {"screens/MAIN20.CLR.talvorik-42-99999999999999999999.tmp", 0},
  };
  for (const auto& c : cases) {
    std::string target;
    int pid = 0;
    EXPECT_EQ(c.pid != 0, ReadTemporaryName(c.name, &target, &pid)) << c.name;
    EXPECT_EQ(c.pid != 0, IsTemporaryName(c.name)) << c.name;
    if (c.pid != 0) {
      EXPECT_EQ(c.pid, pid) << c.name;
      EXPECT_EQ(c.target, target) << c.name;
    }
  }
}

// Until its commit the name keeps its old file and the new bytes stand
// under the temporary name beside it; after it only the name is there.
TEST(Replacement, TheNameChangesOnlyAtTheCommit) {
  TempDir dir;
  const std::string name = dir / "MAIN20.CLR";
  WriteFile(name, "old\r\n");
  Replacement replacement;
  File file;
  ASSERT_EQ(0, StartReplacement(name, &replacement, &file).error);
  EXPECT_EQ(TemporaryName(name, ::getpid(), 1), replacement.temporary);
  ASSERT_EQ(0, WriteBytes(file, "new\r\n").error);
  ASSERT_EQ(0, FlushReplacement(file, replacement).error);
  ASSERT_EQ(0, CloseFile(file).error);
  EXPECT_TRUE(SameBytes("old\r\n", ReadFile(name)));
  EXPECT_TRUE(SameBytes("new\r\n", ReadFile(replacement.temporary)));
  ASSERT_EQ(0, CommitReplacement(&replacement).error);
  EXPECT_TRUE(SameBytes("new\r\n", ReadFile(name)));
  EXPECT_EQ(std::vector<std::string>{"MAIN20.CLR"}, ListDir(dir.path()));
}

// A new file gets what its create gives (0666 less the umask); a replaced
// one keeps its permission bits, owner and group.
TEST(Replacement, AReplacedFileKeepsItsModeOwnerAndGroup) {
  TempDir dir;
  const mode_t umask_before = ::umask(027);
  EXPECT_EQ(0, WriteWhole(dir / "new", "n"));
  EXPECT_EQ(0640u, StatusOf(dir / "new").st_mode & 07777);
  ::umask(022);
  for (mode_t mode : {0600u, 0604u, 0664u, 0444u}) {
    WriteFile(dir / "kept", "old");
    ASSERT_EQ(0, ::chmod((dir / "kept").c_str(), mode));
    EXPECT_EQ(0, WriteWhole(dir / "kept", "new")) << std::oct << mode;
    EXPECT_EQ(mode, StatusOf(dir / "kept").st_mode & 07777) << std::oct << mode;
    EXPECT_TRUE(SameBytes("new", ReadFile(dir / "kept")));
  }
  ::umask(umask_before);
  if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file to another owner";
  WriteFile(dir / "owned", "old");
  ASSERT_EQ(0, ::chown((dir / "owned").c_str(), kNobody, kNobody));
  EXPECT_EQ(0, WriteWhole(dir / "owned", "new"));
  EXPECT_EQ(kNobody, StatusOf(dir / "owned").st_uid);
  EXPECT_EQ(kNobody, StatusOf(dir / "owned").st_gid);
}

// A symbolic link to a regular file stays; the file it names is replaced,
// its temporary beside it. A name that is or leads to anything else than a
// regular file or nothing is written in place, never renamed over.
TEST(Replacement, LinksAreFollowedAndDevicesWrittenInPlace) {
  TempDir dir;
  ASSERT_EQ(0, ::mkdir((dir / "kept").c_str(), 0755));
  ASSERT_EQ(0, ::mkdir((dir / "screens").c_str(), 0755));
  WriteFile(dir / "kept/MAIN20.BBS", "old");
  ASSERT_EQ(0, ::symlink("../kept/MAIN20.BBS", (dir / "screens/MAIN20.BBS").c_str()));
  ASSERT_EQ(0, ::symlink("MAIN20.BBS", (dir / "screens/again").c_str()));  // a link to the link
  ASSERT_EQ(0, ::symlink("../kept/NEW.BBS", (dir / "screens/dangling").c_str()));
  {
    Replacement replacement;
    File file;
    ASSERT_EQ(0, StartReplacement(dir / "screens/again", &replacement, &file).error);
    EXPECT_EQ(dir / "screens/../kept/MAIN20.BBS", replacement.target);
    EXPECT_TRUE(replacement.temporary.starts_with(dir / "screens/../kept/MAIN20.BBS.talvorik-"));
    ASSERT_EQ(0, WriteBytes(file, "new").error);
    ASSERT_EQ(0, FlushReplacement(file, replacement).error);
    ASSERT_EQ(0, CloseFile(file).error);
    ASSERT_EQ(0, CommitReplacement(&replacement).error);
  }
  EXPECT_TRUE(S_ISLNK(StatusOf(dir / "screens/MAIN20.BBS").st_mode));
  EXPECT_TRUE(S_ISLNK(StatusOf(dir / "screens/again").st_mode));
  EXPECT_TRUE(SameBytes("new", ReadFile(dir / "kept/MAIN20.BBS")));
  EXPECT_EQ(0, WriteWhole(dir / "screens/dangling", "made"));
  EXPECT_TRUE(S_ISLNK(StatusOf(dir / "screens/dangling").st_mode));
  EXPECT_TRUE(SameBytes("made", ReadFile(dir / "kept/NEW.BBS")));
  EXPECT_EQ((std::vector<std::string>{"MAIN20.BBS", "NEW.BBS"}), ListDir(dir / "kept"));

  ASSERT_EQ(0, ::symlink("/dev/full", (dir / "screens/full").c_str()));
  ASSERT_EQ(0, ::symlink("/dev/null", (dir / "screens/null").c_str()));
  ASSERT_EQ(0, ::mkfifo((dir / "screens/fifo").c_str(), 0644));
  Replacement replacement;
  File file;
  ASSERT_EQ(0, StartReplacement(dir / "screens/full", &replacement, &file).error);
  EXPECT_TRUE(replacement.in_place);
  EXPECT_EQ("", replacement.temporary);
  EXPECT_EQ(101, WriteBytes(file, "x").error);
  file = File{};  // closed
  EXPECT_EQ(0, WriteWhole(dir / "screens/null", "x"));
  EXPECT_EQ(0, ::access("/dev/null", W_OK));
  EXPECT_TRUE(S_ISLNK(StatusOf(dir / "screens/null").st_mode));
  // Opening a FIFO for writing waits for a reader: only the decision is
  // asked here, through the probe.
  EXPECT_EQ(0, ProbeReplacement(dir / "screens/fifo").error);
  EXPECT_TRUE(S_ISFIFO(StatusOf(dir / "screens/fifo").st_mode));
  EXPECT_EQ((std::vector<std::string>{"MAIN20.BBS", "again", "dangling", "fifo", "full", "null"}),
            ListDir(dir / "screens"));
}

// What a create of the name would refuse, the replacement refuses before it
// makes any file, and the probe says so without making one.
TEST(Replacement, RefusesWhatACreateWouldRefuse) {
  TempDir dir;
  ASSERT_EQ(0, ::mkdir((dir / "directory").c_str(), 0755));
  ASSERT_EQ(0, ::symlink("directory", (dir / "to-directory").c_str()));
  ASSERT_EQ(0, ::symlink("loop", (dir / "loop").c_str()));
  const struct {
    std::string name;
    int error;
  } cases[] = {
      {dir / "directory", 5},   {dir / "to-directory", 5}, {dir / "absent/file", 3},
      {dir / "loop", 3},        {std::string("a\0b", 3), 3},  {dir / "new", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error, ProbeReplacement(c.name).error) << c.name;
    Replacement replacement;
    File file;
    const Status started = StartReplacement(c.name, &replacement, &file);
    EXPECT_EQ(c.error, started.error) << c.name;
    EXPECT_EQ(c.error != 0, started.os_errno != 0) << c.name;
    if (c.error == 0) {
      file = File{};  // closed
      DiscardReplacement(&replacement);
    }
  }
  EXPECT_EQ((std::vector<std::string>{"directory", "loop", "to-directory"}), ListDir(dir.path()));
}

// An existing file the user may not write is refused (5), as its create
// would be, even where the directory would take the temporary file.
TEST(Replacement, AFileTheUserMayNotWriteIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "the test becomes the user nobody, which needs root";
  TempDir dir;
  ASSERT_EQ(0, ::chmod(dir.path().c_str(), 0777));
  WriteFile(dir / "MAIN20.CLR", "old");
  ASSERT_EQ(0, ::chmod((dir / "MAIN20.CLR").c_str(), 0644));
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
    const int probed = ProbeReplacement(dir / "MAIN20.CLR").error;
    Replacement replacement;
    File file;
    const Status started = StartReplacement(dir / "MAIN20.CLR", &replacement, &file);
    ::_exit(probed == 5 && started.error == 5 && started.os_errno == EACCES ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_TRUE(SameBytes("old", ReadFile(dir / "MAIN20.CLR")));
  EXPECT_EQ(std::vector<std::string>{"MAIN20.CLR"}, ListDir(dir.path()));
}

// Where two screens have one name, the registry notes both temporary
// files: an interrupt then removes every one of them, and the old file
// stays.
TEST(Replacement, TwoFilesForOneNameAreBothRemovedByAnInterrupt) {
  TempDir dir;
  const std::string name = dir / "MAIN";
  WriteFile(name, "old");
  Replacement first, second;
  File first_file, second_file;
  ASSERT_EQ(0, StartReplacement(name, &first, &first_file).error);
  ASSERT_EQ(0, StartReplacement(name, &second, &second_file).error);
  EXPECT_NE(first.temporary, second.temporary);
  EXPECT_EQ(3u, ListDir(dir.path()).size());
  talvorik::stop::RemoveTemporaryFiles();
  EXPECT_EQ(std::vector<std::string>{"MAIN"}, ListDir(dir.path()));
  EXPECT_TRUE(SameBytes("old", ReadFile(name)));
}

// Two files for one name in one run get two temporary names; the later
// commit is the one that stays. A directory at the name by the commit is
// access denied.
TEST(Replacement, TwoFilesForOneNameAndADirectoryAtTheCommit) {
  TempDir dir;
  const std::string name = dir / "MAIN";
  Replacement first, second;
  File first_file, second_file;
  ASSERT_EQ(0, StartReplacement(name, &first, &first_file).error);
  ASSERT_EQ(0, StartReplacement(name, &second, &second_file).error);
  EXPECT_EQ(TemporaryName(name, ::getpid(), 2), second.temporary);
  ASSERT_EQ(0, WriteBytes(first_file, "colour").error);
  ASSERT_EQ(0, WriteBytes(second_file, "plain").error);
  ASSERT_EQ(0, CloseFile(first_file).error);
  ASSERT_EQ(0, CloseFile(second_file).error);
  ASSERT_EQ(0, CommitReplacement(&first).error);
  ASSERT_EQ(0, CommitReplacement(&second).error);
  EXPECT_TRUE(SameBytes("plain", ReadFile(name)));
  EXPECT_EQ(std::vector<std::string>{"MAIN"}, ListDir(dir.path()));

  Replacement late;
  File late_file;
  ASSERT_EQ(0, StartReplacement(dir / "LATE", &late, &late_file).error);
  ASSERT_EQ(0, CloseFile(late_file).error);
  ASSERT_EQ(0, ::mkdir((dir / "LATE").c_str(), 0755));
  const Status committed = CommitReplacement(&late);
  EXPECT_EQ(5, committed.error);
  EXPECT_EQ(EISDIR, committed.os_errno);
  DiscardReplacement(&late);
  EXPECT_EQ((std::vector<std::string>{"LATE", "MAIN"}), ListDir(dir.path()));
}

// Many files at once: started without a note in the registry (so that the
// registry's removal leaves them), settled with the old file's bits, one
// flush of their file system, then committed; a removal that fails is told.
TEST(Replacement, ManyFilesFlushedAtOnce) {
  TempDir dir;
  WriteFile(dir / "MAIN20.CLR", "old\r\n");
  ASSERT_EQ(0, ::chmod((dir / "MAIN20.CLR").c_str(), 0640));
  std::vector<Replacement> replacements(12);
  for (std::size_t i = 0; i < replacements.size(); ++i) {
    const std::string name = i == 0 ? dir / "MAIN20.CLR" : dir / ("MAIN" + std::to_string(i) + ".CLR");
    File file;
    ASSERT_EQ(0, StartUnnotedReplacement(name, &replacements[i], &file).error) << name;
    ASSERT_EQ(0, WriteBytes(file, "new\r\n").error);
    ASSERT_EQ(0, SettleReplacement(file, replacements[i]).error);
    ASSERT_EQ(0, CloseFile(file).error);
  }
  talvorik::stop::RemoveTemporaryFiles();  // none of them is noted
  for (const Replacement& replacement : replacements)
    EXPECT_TRUE(FileExists(replacement.temporary)) << replacement.temporary;
  const Status flushed = FlushFileSystem(dir.path());
  ASSERT_EQ(0, flushed.error);
  EXPECT_EQ(0, flushed.os_errno);
  for (Replacement& replacement : replacements) ASSERT_EQ(0, CommitReplacement(&replacement).error);
  EXPECT_TRUE(SameBytes("new\r\n", ReadFile(dir / "MAIN20.CLR")));
  EXPECT_EQ(0640u, StatusOf(dir / "MAIN20.CLR").st_mode & 07777);
  EXPECT_EQ(12u, ListDir(dir.path()).size());

  EXPECT_EQ(3, FlushFileSystem(dir / "nothere").error);
  EXPECT_EQ(ENOENT, FlushFileSystem(dir / "nothere").os_errno);
  EXPECT_EQ(0, RemoveFile(dir / "MAIN1.CLR").error);
  EXPECT_EQ(0, RemoveFile(dir / "MAIN1.CLR").error) << "already gone";
  ASSERT_EQ(0, ::mkdir((dir / "sub").c_str(), 0755));
  EXPECT_EQ(5, RemoveFile(dir / "sub").error);
  EXPECT_EQ(EISDIR, RemoveFile(dir / "sub").os_errno);
}

// A replacement that goes neither committed nor discarded removes its
// temporary file and forgets it in the registry, so that the registry's
// removal later leaves a new file of that name alone; one that was moved
// leaves the temporary to the replacement it moved into.
TEST(Replacement, OneThatGoesUnfinishedRemovesItsTemporary) {
  TempDir dir;
  const std::string name = dir / "MAIN20.CLR";
  WriteFile(name, "old\r\n");
  std::string temporary;
  {
    Replacement kept;
    {
      Replacement replacement;
      File file;
      ASSERT_EQ(0, StartReplacement(name, &replacement, &file).error);
      ASSERT_EQ(0, WriteBytes(file, "new\r\n").error);
      temporary = replacement.temporary;
      kept = std::move(replacement);
    }
    EXPECT_TRUE(SameBytes("new\r\n", ReadFile(temporary)));
  }
  EXPECT_EQ(std::vector<std::string>{"MAIN20.CLR"}, ListDir(dir.path()));
  EXPECT_TRUE(SameBytes("old\r\n", ReadFile(name)));
  WriteFile(temporary, "another file");
  talvorik::stop::RemoveTemporaryFiles();
  EXPECT_TRUE(FileExists(temporary));

  {
    Replacement unnoted;
    File file;
    ASSERT_EQ(0, StartUnnotedReplacement(dir / "MAIN20.BBS", &unnoted, &file).error);
  }
  const std::string left = "MAIN20.CLR.talvorik-" + std::to_string(::getpid()) + ".tmp";
  EXPECT_EQ((std::vector<std::string>{"MAIN20.CLR", left}), ListDir(dir.path()));
}
