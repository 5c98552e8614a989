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

// A temporary name says which process on which node made it, and reads
// back whole: host names with odd bytes or past 63 bytes are hashed, the
// widest fields stay within a file name's 255 bytes, and the older form
// without a node still reads, of no node.
TEST(Replacement, TemporaryNamesTellTheFileTheProcessAndTheNode) {
  const std::string long_target = "MAIN" + std::string(71, '2') + ".CLR";  // 79 bytes
  const struct {
    std::string host;  // empty: the older form, which tells no node
    std::string node;  // NodeName(host)
    int pid;
    unsigned long long pid_namespace;
    int n;
    std::string target;
    std::string name;
  } cases[] = {
      {"bbs2", "bbs2", 4242, 4026531836, 1, "screens/MAIN20.CLR",
       "screens/MAIN20.CLR.talvorik-4242@bbs2+4026531836.tmp"},
      {"bbs2", "bbs2", 4242, 4026531836, 2, "screens/MAIN20.CLR",
       "screens/MAIN20.CLR.talvorik-4242-2@bbs2+4026531836.tmp"},
      {"BBS2", "BBS2", 7, 0, 1, "TALV1.DAT", "TALV1.DAT.talvorik-7@BBS2.tmp"},
      {"node-1.example.org", "node-1.example.org", 2147483647, 18446744073709551615ULL, 100,
       "s/MAIN20.BBS",
       "s/MAIN20.BBS.talvorik-2147483647-100@node-1.example.org+18446744073709551615.tmp"},
      {"bbs 2", "_7b450d9a2ce650bc", 42, 1, 1, "MAIN0.CLR",
       "MAIN0.CLR.talvorik-42@_7b450d9a2ce650bc+1.tmp"},
      {"bbs/2", "_7b6a8f9a2d0649df", 42, 0, 1, "MAIN0.CLR",
       "MAIN0.CLR.talvorik-42@_7b6a8f9a2d0649df.tmp"},
      {"bbs_2", "_7ce70f9a2e49756f", 42, 0, 1, "MAIN0.CLR",
       "MAIN0.CLR.talvorik-42@_7ce70f9a2e49756f.tmp"},
      {"b\x84" "bs", "_164cc4988a61f150", 42, 0, 1, "MAIN0.CLR",
       "MAIN0.CLR.talvorik-42@_164cc4988a61f150.tmp"},
      {"\x1b[2J", "_e90ada4e53d60d9b", 42, 0, 1, "MAIN0.CLR",
       "MAIN0.CLR.talvorik-42@_e90ada4e53d60d9b.tmp"},
      {std::string(63, 'a'), std::string(63, 'a'), 42, 0, 1, "MAIN0.CLR",
       "MAIN0.CLR.talvorik-42@" + std::string(63, 'a') + ".tmp"},
      {std::string(64, 'a'), "_db007849f35ebbe5", 42, 0, 1, "MAIN0.CLR",
       "MAIN0.CLR.talvorik-42@_db007849f35ebbe5.tmp"},
      // The widest of every field, after the longest target a sysop gives.
      {std::string(63, 'h'), std::string(63, 'h'), 1000000000, 18446744073709551615ULL, 100,
       long_target,
       long_target + ".talvorik-1000000000-100@" + std::string(63, 'h') +
           "+18446744073709551615.tmp"},
      {"", "", 4242, 0, 1, "screens/MAIN20.CLR", "screens/MAIN20.CLR.talvorik-4242.tmp"},
      {"", "", 2147483647, 0, 3, "/bbs/scr/MSG-1.BBS",
       "/bbs/scr/MSG-1.BBS.talvorik-2147483647-3.tmp"},
      // A target that holds "@" itself, in either form.
      {"", "", 42, 0, 1, "scr/a@bMAIN20.CLR", "scr/a@bMAIN20.CLR.talvorik-42.tmp"},
      {"bbs2", "bbs2", 42, 5, 1, "scr/a@bMAIN20.CLR", "scr/a@bMAIN20.CLR.talvorik-42@bbs2+5.tmp"},
  };
  for (const auto& c : cases) {
    const std::string node = c.host.empty() ? "" : NodeName(c.host);
    EXPECT_EQ(c.node, node) << c.name;
    const std::string name = TemporaryName(c.target, {c.pid, node, c.pid_namespace}, c.n);
    EXPECT_TRUE(SameBytes(c.name, name));
    EXPECT_LE(name.substr(name.rfind('/') + 1).size(), 255u) << name;
    std::string target;
    TemporaryMaker maker;
    ASSERT_TRUE(ReadTemporaryName(c.name, &target, &maker)) << c.name;
    EXPECT_EQ(c.target, target) << c.name;
    EXPECT_EQ(c.pid, maker.pid) << c.name;
    EXPECT_EQ(c.node, maker.node) << c.name;
    EXPECT_EQ(c.pid_namespace, maker.pid_namespace) << c.name;
    EXPECT_TRUE(IsTemporaryName(c.name)) << c.name;
  }
}

// Only what TemporaryName writes reads as a temporary name.
TEST(Replacement, OtherNamesAreNoTemporaryNames) {
  for (const std::string& name : std::vector<std::string>{
           "screens/MAIN20.CLR",
           "screens/MAIN20.CLR.tmp",
           "screens/MAIN20.CLR.4242.tmp",
           "screens/MAIN20.CLR.talvorik-.tmp",
           "screens/MAIN20.CLR.talvorik-42x.tmp",
           "screens/MAIN20.CLR.talvorik-42-.tmp",
           "screens/MAIN20.CLR.talvorik-0.tmp",
           "screens/.talvorik-42.tmp",
           "screens/MAIN20.CLR.talvorik-42.tmp/x",
           "screens/MAIN20.CLR.talvorik-42.tmpx",
           "screens/MAIN20.CLR.talvorik-9999999999.tmp",
           "screens/MAIN20.CLR.talvorik-2147483648.tmp",
           "screens/MAIN20.CLR.talvorik-012.tmp",
           "screens/MAIN20.CLR.talvorik-42-1.tmp",
           "screens/MAIN20.CLR.talvorik-42-02.tmp",
           "screens/MAIN20.CLR.talvorik-42-101.tmp",
           "screens/MAIN20.CLR.talvorik-42-99999999999999999999.tmp",
           "screens/MAIN20.CLR.talvorik-42@.tmp",
           "screens/MAIN20.CLR.talvorik-42@bbs 2.tmp",
           "screens/MAIN20.CLR.talvorik-42@bbs_2.tmp",
           "screens/MAIN20.CLR.talvorik-42@" + std::string(64, 'a') + ".tmp",
           "screens/MAIN20.CLR.talvorik-42@_7b450d9a2ce650b.tmp",
           "screens/MAIN20.CLR.talvorik-42@_7B450D9A2CE650BC.tmp",
           "screens/MAIN20.CLR.talvorik-42@bbs2+.tmp",
           "screens/MAIN20.CLR.talvorik-42@bbs2+0.tmp",
           "screens/MAIN20.CLR.talvorik-42@bbs2+012.tmp",
           "screens/MAIN20.CLR.talvorik-42@bbs2+18446744073709551616.tmp",
           "screens/MAIN20.CLR.talvorik-42@+5.tmp",
           "screens/MAIN20.CLR.talvorik-0@bbs2+5.tmp",
           "screens/MAIN20.CLR.talvorik-42-1@bbs2.tmp",
           "screens/MAIN20.CLR.talvorik-42@bbs2@bbs2.tmp",
           "screens/.talvorik-42@bbs2.tmp",
       }) {
    std::string target;
    TemporaryMaker maker;
    EXPECT_FALSE(ReadTemporaryName(name, &target, &maker)) << name;
    EXPECT_FALSE(IsTemporaryName(name)) << name;
  }
}

// A run names this node in its temporary names: the host name and, on
// Linux, the PID namespace. Only a maker of this node can be gone.
TEST(Replacement, ARunsTemporaryNamesNameThisNode) {
  char host[256] = {};
  ASSERT_EQ(0, ::gethostname(host, sizeof host - 1));
  struct stat pid_namespace {};
  ASSERT_EQ(0, ::stat("/proc/self/ns/pid", &pid_namespace));
  const TemporaryMaker self = ProcessOnThisNode(::getpid());
  EXPECT_EQ(NodeName(host), self.node);
  EXPECT_EQ(pid_namespace.st_ino, self.pid_namespace);
  EXPECT_TRUE(MadeOnThisNode(self));
  EXPECT_FALSE(TemporaryMakerGone(self));

  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(gone, ::waitpid(gone, nullptr, 0));
  EXPECT_TRUE(TemporaryMakerGone(ProcessOnThisNode(gone)));
  for (const TemporaryMaker& other : {TemporaryMaker{gone, self.node, self.pid_namespace + 1},
                                      TemporaryMaker{gone, self.node + "x", self.pid_namespace},
                                      TemporaryMaker{gone, self.node, 0},
                                      TemporaryMaker{gone, "", 0}}) {
    EXPECT_FALSE(MadeOnThisNode(other)) << other.node << " " << other.pid_namespace;
    EXPECT_FALSE(TemporaryMakerGone(other)) << other.node << " " << other.pid_namespace;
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
  EXPECT_EQ(TemporaryName(name, ProcessOnThisNode(::getpid()), 1), replacement.temporary);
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
  EXPECT_EQ(TemporaryName(name, ProcessOnThisNode(::getpid()), 2), second.temporary);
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
  const std::string left = TemporaryName("MAIN20.CLR", ProcessOnThisNode(::getpid()), 1);
  EXPECT_EQ((std::vector<std::string>{"MAIN20.CLR", left}), ListDir(dir.path()));
}
