#include "file/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <type_traits>
#include <utility>

#include "file/text_reader.h"
#include "support/test_support.h"

using namespace talvorik::file;

TEST(ErrorNumber, MapsErrnoValuesToTheReportedNumbers) {
  const struct {
    int errno_value;
    int expected;
  } cases[] = {
      {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3},   {EMFILE, 4},
      {ENFILE, 4},  {EACCES, 5},       {EPERM, 5},   {EISDIR, 5},
      {EBUSY, 5},   {ETXTBSY, 5},      {ENOSPC, 101}, {EDQUOT, 101},
      {EFBIG, 101}, {EROFS, 150},      {ENXIO, 152}, {ENODEV, 152},
      {EIO, 162},   {EINVAL, 162},     {EOVERFLOW, 162},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, ErrorNumber(c.errno_value, FileOp::kOther, "x"))
        << "errno " << c.errno_value;
}

TEST(ErrorNumber, MissingFileOrMissingDirectory) {
  TempDir dir;
  EXPECT_EQ(2, ErrorNumber(ENOENT, FileOp::kRead, dir / "absent"));
  EXPECT_EQ(2, ErrorNumber(ENOENT, FileOp::kAppend, dir / "absent"));
  EXPECT_EQ(3, ErrorNumber(ENOENT, FileOp::kRead, dir / "no/absent"));
  EXPECT_EQ(3, ErrorNumber(ENOENT, FileOp::kAppend, dir / "no/absent"));
  EXPECT_EQ(3, ErrorNumber(ENOENT, FileOp::kCreate, dir / "absent"));
}

TEST(FileLayer, OpeningFailuresGiveTheirNumbers) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  ::mkdir((dir / "sub").c_str(), 0755);
  File file;
  EXPECT_EQ(2, OpenForReading(dir / "absent", &file));
  EXPECT_EQ(3, OpenForReading(dir / "none/absent", &file));
  EXPECT_EQ(3, OpenForReading(dir / "plain/absent", &file));
  EXPECT_EQ(5, OpenForReading(dir / "sub", &file));
  EXPECT_EQ(3, CreateOrReplace(dir / "none/new", &file));
  EXPECT_EQ(5, CreateOrReplace(dir / "sub", &file));
  EXPECT_EQ(2, OpenForAppending(dir / "absent", &file));
  EXPECT_EQ(3, OpenForReading(std::string("pl\0ain", 6), &file));
  EXPECT_EQ(3, CreateOrReplace(dir / std::string("a\0b", 3), &file));
  EXPECT_FALSE(FileExists(dir / "a"));
  EXPECT_EQ(-1, file.fd);
}

// The probe answers what the create then meets, and creates nothing itself.
TEST(FileLayer, ProbeCreateAgreesWithTheCreate) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  ::mkdir((dir / "sub").c_str(), 0755);
  const struct {
    std::string path;
    int error;
    int os_errno;
  } cases[] = {
      {dir / "new", 0, 0},
      {dir / "plain", 0, 0},
      {"/dev/full", 0, 0},
      {dir / "sub", 5, EISDIR},
      {dir / "none/new", 3, ENOENT},
      {dir / "plain/new", 3, ENOTDIR},
      {dir / std::string("a\0b", 3), 3, EINVAL},
  };
  for (const auto& c : cases) {
    const auto before = ListDir(dir.path());
    int os_errno = -1;
    EXPECT_EQ(c.error, ProbeCreate(c.path, &os_errno)) << c.path;
    EXPECT_EQ(c.os_errno, os_errno) << c.path;
    EXPECT_EQ(before, ListDir(dir.path())) << c.path;
    File file;
    EXPECT_EQ(c.error, CreateOrReplace(c.path, &file)) << c.path;
    if (c.error == 0) {
      EXPECT_EQ(0, CloseFile(file)) << c.path;
    }
  }
  int os_errno = -1;
  EXPECT_EQ(0, ProbeCreateIn(dir.path(), &os_errno));
  EXPECT_EQ(3, ProbeCreateIn(dir / "plain", &os_errno));
  EXPECT_EQ(ENOTDIR, os_errno);
  EXPECT_EQ(3, ProbeCreateIn(dir / "none", &os_errno));
  EXPECT_EQ(ENOENT, os_errno);
}

TEST(FileLayer, CreateAppendReadRoundTrip) {
  TempDir dir;
  const std::string path = dir / "f";
  WriteFile(path, "old contents that must go");
  File file;
  ASSERT_EQ(0, CreateOrReplace(path, &file));
  ASSERT_EQ(0, WriteBytes(file, std::string("ab\0c", 4)));
  ASSERT_EQ(0, CloseFile(file));
  ASSERT_EQ(0, OpenForAppending(path, &file));
  ASSERT_EQ(0, WriteBytes(file, "\r\n"));
  ASSERT_EQ(0, CloseFile(file));
  EXPECT_TRUE(SameBytes(std::string("ab\0c\r\n", 6), ReadFile(path)));

  ASSERT_EQ(0, OpenForReading(path, &file));
  char buffer[16];
  std::size_t count = 0;
  ASSERT_EQ(0, ReadBytes(file, buffer, sizeof buffer, &count));
  EXPECT_EQ(6u, count);
  ASSERT_EQ(0, ReadBytes(file, buffer, sizeof buffer, &count));
  EXPECT_EQ(0u, count);
  EXPECT_EQ(0, CloseFile(file));
}

TEST(FileLayer, WritingToAFullDeviceIsAShortWrite) {
  File file;
  ASSERT_EQ(0, OpenForAppending("/dev/full", &file));
  EXPECT_EQ(kShortWrite, WriteBytes(file, "x"));
  EXPECT_EQ(0, CloseFile(file));
}

TEST(FileLayer, AttributeQuery) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  ASSERT_EQ(0, ::symlink("absent", (dir / "dangling").c_str()));
  EXPECT_TRUE(QueryAttributes(dir / "plain").exists);
  EXPECT_FALSE(QueryAttributes(dir / "plain").is_directory);
  EXPECT_TRUE(QueryAttributes(dir.path()).is_directory);
  EXPECT_FALSE(QueryAttributes(dir / "absent").exists);
  EXPECT_FALSE(QueryAttributes(dir / "dangling").exists);
  EXPECT_FALSE(QueryAttributes(dir / std::string("plain\0x", 7)).exists);
}

TEST(FileLayer, FileNamesAreCutTo79Bytes) {
  EXPECT_EQ(std::string(79, 'a'), CutFileName(std::string(80, 'a')));
  EXPECT_EQ("short", CutFileName("short"));
}

namespace {

// The SIGALRM action and whether SIGALRM is blocked, as a lock wait must
// leave them.
struct AlarmState {
  void (*handler)(int);
  bool blocked;
};

AlarmState CurrentAlarmState() {
  struct sigaction action {};
  ::sigaction(SIGALRM, nullptr, &action);
  sigset_t mask;
  ::sigprocmask(SIG_SETMASK, nullptr, &mask);
  return {action.sa_handler, sigismember(&mask, SIGALRM) == 1};
}

void SetAlarmBlocked(bool blocked) {
  sigset_t alarm_only;
  sigemptyset(&alarm_only);
  sigaddset(&alarm_only, SIGALRM);
  ::sigprocmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &alarm_only, nullptr);
}

}  // namespace

// flock locks belong to open file descriptions, so a second open of the same
// directory in this process meets the first one's lock as another run would.
TEST(FileLayer, LockWaitEndsAtItsBoundAndLeavesSignalsAsTheyWere) {
  TempDir dir;
  File holder;
  ASSERT_EQ(0, OpenDirectory(dir.path(), &holder));
  ASSERT_EQ(0, LockExclusive(holder, std::chrono::milliseconds(0)));
  for (bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "SIGALRM blocked" : "SIGALRM open");
    SetAlarmBlocked(blocked);
    const AlarmState before = CurrentAlarmState();
    for (int bound_ms : {0, 200}) {
      File waiter;
      ASSERT_EQ(0, OpenDirectory(dir.path(), &waiter));
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(162, LockExclusive(waiter, std::chrono::milliseconds(bound_ms)));
      EXPECT_LE(std::chrono::milliseconds(bound_ms), std::chrono::steady_clock::now() - start);
      EXPECT_EQ(ETIMEDOUT, waiter.os_errno) << "bound " << bound_ms << " ms";
      const AlarmState after = CurrentAlarmState();
      EXPECT_EQ(before.handler, after.handler);
      EXPECT_EQ(before.blocked, after.blocked);
    }
    SetAlarmBlocked(false);
  }
  // Once the holder lets go, the lock is taken with or without a bound.
  holder = File{};  // the holder lets go
  for (int bound_ms : {0, 200}) {
    File taker;
    ASSERT_EQ(0, OpenDirectory(dir.path(), &taker));
    EXPECT_EQ(0, LockExclusive(taker, std::chrono::milliseconds(bound_ms)));
  }
}

TEST(FileLayer, LockHolderIsReadFromTheKernelsListOfLocks) {
  const std::string holder = "1: FLOCK  ADVISORY  WRITE 4321 fe:00:10954078 0 EOF\n";
  const struct {
    std::string text;
    unsigned major, minor;
    unsigned long inode;
    int pid;
  } cases[] = {
      {holder, 0xfe, 0, 10954078, 4321},
      {"1: POSIX  ADVISORY  WRITE 99 fe:00:10954078 0 EOF\n" + holder, 0xfe, 0, 10954078, 4321},
      {holder + "1: -> FLOCK  ADVISORY  WRITE 77 fe:00:10954078 0 EOF\n", 0xfe, 0, 10954078, 4321},
      {"2: FLOCK  ADVISORY  WRITE 12 103:05:8 0 EOF\n", 0x103, 5, 8, 12},
      {holder, 0xfe, 0, 1095407, 0},   // another inode
      {holder, 0xfe, 1, 10954078, 0},  // another device
      {"1: FLOCK  ADVISORY  READ  4321 fe:00:10954078 0 EOF\n", 0xfe, 0, 10954078, 0},
      {"1: -> FLOCK  ADVISORY  WRITE 77 fe:00:10954078 0 EOF\n", 0xfe, 0, 10954078, 0},
      {"1: FLOCK  ADVISORY  WRITE 0 fe:00:10954078 0 EOF\n", 0xfe, 0, 10954078, 0},
      {"1: FLOCK  ADVISORY  WRITE -1 fe:00:10954078 0 EOF\n", 0xfe, 0, 10954078, 0},
      {"", 0xfe, 0, 10954078, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.pid, LockHolderIn(c.text, c.major, c.minor, c.inode)) << c.text;
}

// The holder found through a second open file description is this process,
// and testing a free directory leaves it free.
TEST(FileLayer, FindLockHolderTellsAHeldLockAndLeavesAFreeOneFree) {
  TempDir dir;
  File tester;
  ASSERT_EQ(0, OpenDirectory(dir.path(), &tester));
  LockHolder holder;
  ASSERT_EQ(0, FindLockHolder(tester, &holder));
  EXPECT_FALSE(holder.held);
  File other;
  ASSERT_EQ(0, OpenDirectory(dir.path(), &other));
  ASSERT_EQ(0, LockExclusive(other, std::chrono::milliseconds(0)));
  ASSERT_EQ(0, FindLockHolder(tester, &holder));
  EXPECT_TRUE(holder.held);
  EXPECT_EQ(::getpid(), holder.pid);
}

static_assert(!std::is_copy_constructible_v<File>);
static_assert(std::is_nothrow_move_constructible_v<File>);
static_assert(!std::is_copy_constructible_v<TextReader>);

// A File owns its descriptor: it lets go of it when it goes out of scope or
// is replaced, hands it over when moved, and never closes a borrowed one.
TEST(FileLayer, AFileReleasesItsDescriptorWhenItGoes) {
  TempDir dir;
  WriteFile(dir / "held", "x");
  const auto is_open = [](int fd) { return ::fcntl(fd, F_GETFD) != -1; };
  int fd = -1;
  {
    File file;
    ASSERT_EQ(0, OpenForReading(dir / "held", &file));
    fd = file.fd;
    EXPECT_TRUE(is_open(fd));
  }
  EXPECT_FALSE(is_open(fd));

  File first;
  ASSERT_EQ(0, OpenForReading(dir / "held", &first));
  fd = first.fd;
  File second = std::move(first);
  EXPECT_EQ(-1, first.fd);
  EXPECT_EQ(fd, second.fd);
  EXPECT_EQ(dir / "held", second.path);
  EXPECT_TRUE(is_open(fd));
  second = File{};
  EXPECT_FALSE(is_open(fd));

  // Reopening a File that is still open lets go of the earlier descriptor
  // first, so the new one takes its number (the lowest free one).
  File reused;
  ASSERT_EQ(0, OpenForReading(dir / "held", &reused));
  fd = reused.fd;
  ASSERT_EQ(0, OpenForAppending(dir / "held", &reused));
  EXPECT_EQ(fd, reused.fd);
  EXPECT_EQ(0, CloseFile(reused));
  EXPECT_EQ(-1, reused.fd);

  { File out = StandardOutput(); }
  { File err = StandardError(); }
  EXPECT_TRUE(is_open(STDOUT_FILENO));
  EXPECT_TRUE(is_open(STDERR_FILENO));
}
