/*
 * Checks the file layer against real files: which reported number each system error becomes, and
 * what opening, creating, listing, probing, reading, writing and closing return. The tests that
 * need files of their own work in a fresh temporary directory, so none relies on what another left
 * behind. Calls hand back a status whose error is 0 on success and whose os_errno keeps the
 * system's own cause. The last test follows such a status on into the failure value and the report
 * text built from it.
 */
#include "file/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <type_traits>
#include <utility>

#include "file/text_reader.h"
#include "support/test_support.h"

using namespace talvorik::file;

// ENOENT is absent from this table because its number also depends on the operation and on the
// disk, which the next test covers.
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

// For reading and appending, ENOENT splits on the parent directory: "absent" lies in a directory
// that exists and gives 2, "no/absent" does not and gives 3. A create makes a missing file itself,
// so ENOENT there can only mean the path, and gives 3 even for "absent".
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
  EXPECT_EQ(2, OpenForReading(dir / "absent", &file).error);
  EXPECT_EQ(3, OpenForReading(dir / "none/absent", &file).error);
  EXPECT_EQ(3, OpenForReading(dir / "plain/absent", &file).error);
  // Linux lets a directory be opened read-only, so the 5 expected here takes more than the result
  // of a plain open.
  EXPECT_EQ(5, OpenForReading(dir / "sub", &file).error);
  EXPECT_EQ(3, CreateOrReplace(dir / "none/new", &file).error);
  EXPECT_EQ(5, CreateOrReplace(dir / "sub", &file).error);
  EXPECT_EQ(2, OpenForAppending(dir / "absent", &file).error);
  // The explicit length 6 keeps the bytes after the NUL, where a bare literal would end at "pl".
  EXPECT_EQ(3, OpenForReading(std::string("pl\0ain", 6), &file).error);
  EXPECT_EQ(3, CreateOrReplace(dir / std::string("a\0b", 3), &file).error);
  // Cut at its NUL, the name "a\0b" would have created "a".
  EXPECT_FALSE(FileExists(dir / "a"));
  // One File served every refused open above, and none of them may leave it open.
  EXPECT_FALSE(file.is_open());
}

// A directory's names come without "." and ".."; a directory that is not
// there, a file in its place and a name holding a NUL byte (which the
// system would cut there, listing another directory) are refused.
TEST(FileLayer, ListingADirectory) {
  TempDir dir;
  ::mkdir((dir / "sub").c_str(), 0755);
  WriteFile(dir / "sub/b", "x");
  WriteFile(dir / "sub/a", "x");
  std::vector<std::string> names;
  const Status listed = ListDirectory(dir / "sub", &names);
  ASSERT_EQ(0, listed.error);
  // The system returns directory entries in no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), names);
  EXPECT_EQ(0, listed.os_errno);
  // The NUL row pairs 3 with EINVAL, though ErrorNumber turned EINVAL into 162 above: a refused
  // name counts as a bad path, not as a device error.
  const struct {
    std::string path;
    int error;
    int os_errno;
  } refused[] = {
      {dir / "none", 2, ENOENT},
      {dir / "sub/a", 3, ENOTDIR},
      {dir / std::string("sub\0x", 5), 3, EINVAL},
  };
  for (const auto& c : refused) {
    // The stale entry shows that a refused listing also empties the caller's vector.
    names = {"left over"};
    const Status status = ListDirectory(c.path, &names);
    EXPECT_EQ(c.error, status.error) << c.path;
    EXPECT_EQ(c.os_errno, status.os_errno) << c.path;
    EXPECT_TRUE(names.empty()) << c.path;
  }
}

// The probe answers what the create then meets, and creates nothing itself.
TEST(FileLayer, ProbeCreateAgreesWithTheCreate) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  ::mkdir((dir / "sub").c_str(), 0755);
  // /dev/full belongs with the successes because it opens normally and fails only when written to.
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
    // The listing is taken again before the create below, which does add "new"; compared any
    // later, it would blame the probe for that file.
    const auto before = ListDir(dir.path());
    const Status probed = ProbeCreate(c.path);
    EXPECT_EQ(c.error, probed.error) << c.path;
    EXPECT_EQ(c.os_errno, probed.os_errno) << c.path;
    EXPECT_EQ(before, ListDir(dir.path())) << c.path;
    File file;
    EXPECT_EQ(c.error, CreateOrReplace(c.path, &file).error) << c.path;
    if (c.error == 0) {
      EXPECT_EQ(0, CloseFile(file).error) << c.path;
    }
  }
  // ProbeCreateIn takes the directory itself, so a missing one is a missing path (3), not a
  // missing file (2).
  EXPECT_EQ(0, ProbeCreateIn(dir.path()).error);
  EXPECT_EQ(3, ProbeCreateIn(dir / "plain").error);
  EXPECT_EQ(ENOTDIR, ProbeCreateIn(dir / "plain").os_errno);
  EXPECT_EQ(3, ProbeCreateIn(dir / "none").error);
  EXPECT_EQ(ENOENT, ProbeCreateIn(dir / "none").os_errno);
}

TEST(FileLayer, CreateAppendReadRoundTrip) {
  TempDir dir;
  const std::string path = dir / "f";
  // These 25 bytes outnumber the 6 written later, so a create that failed to truncate would leave
  // a visible tail.
  WriteFile(path, "old contents that must go");
  File file;
  ASSERT_EQ(0, CreateOrReplace(path, &file).error);
  ASSERT_EQ(0, WriteBytes(file, std::string("ab\0c", 4)).error);
  ASSERT_EQ(0, CloseFile(file).error);
  // Appending must keep the 4 bytes already there: 4 and the CR LF make the 6 compared below.
  ASSERT_EQ(0, OpenForAppending(path, &file).error);
  ASSERT_EQ(0, WriteBytes(file, "\r\n").error);
  ASSERT_EQ(0, CloseFile(file).error);
  EXPECT_TRUE(SameBytes(std::string("ab\0c\r\n", 6), ReadFile(path)));

  ASSERT_EQ(0, OpenForReading(path, &file).error);
  char buffer[16];
  std::size_t count = 0;
  ASSERT_EQ(0, ReadBytes(file, buffer, sizeof buffer, &count).error);
  EXPECT_EQ(6u, count);
  // End of file is no error: the status stays 0 and only the count of 0 tells it.
  ASSERT_EQ(0, ReadBytes(file, buffer, sizeof buffer, &count).error);
  EXPECT_EQ(0u, count);
  EXPECT_EQ(0, CloseFile(file).error);
}

// The device accepts the open and refuses the write for lack of space. The close still succeeds,
// so a caller learns of the loss only from the status of WriteBytes.
TEST(FileLayer, WritingToAFullDeviceIsAShortWrite) {
  File file;
  ASSERT_EQ(0, OpenForAppending("/dev/full", &file).error);
  EXPECT_EQ(kShortWrite, WriteBytes(file, "x").error);
  EXPECT_EQ(0, CloseFile(file).error);
}

TEST(FileLayer, AttributeQuery) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  // The link is there but its target is not; the query follows links, so it must answer that
  // nothing exists.
  ASSERT_EQ(0, ::symlink("absent", (dir / "dangling").c_str()));
  EXPECT_TRUE(QueryAttributes(dir / "plain").exists);
  EXPECT_FALSE(QueryAttributes(dir / "plain").is_directory);
  EXPECT_TRUE(QueryAttributes(dir.path()).is_directory);
  EXPECT_FALSE(QueryAttributes(dir / "absent").exists);
  EXPECT_FALSE(QueryAttributes(dir / "dangling").exists);
  // Cut at the NUL this would be "plain", which exists, so a false answer shows the whole name was
  // judged.
  EXPECT_FALSE(QueryAttributes(dir / std::string("plain\0x", 7)).exists);
}

TEST(FileLayer, FileNamesAreCutTo79Bytes) {
  EXPECT_EQ(std::string(79, 'a'), CutFileName(std::string(80, 'a')));
  EXPECT_EQ("short", CutFileName("short"));
}

// A call's status becomes the failure value its caller returns: nothing
// when it succeeded, otherwise its numbers with the place and the name.
TEST(FailureOf, CarriesTheStatusThePlaceAndTheName) {
  using talvorik::stop::FileAction;
  EXPECT_TRUE(FailureOf(Status{}, talvorik::stop::kColorWriteEntry, "screens/MAIN20.CLR").ok());
  // The status is made by hand, so no disk needs to be full.
  const talvorik::stop::Failure failure =
      FailureOf(Status{101, ENOSPC}, talvorik::stop::kColorWriteEntry, "screens/MAIN20.CLR",
                FileAction::kWrite);
  EXPECT_FALSE(failure.ok());
  EXPECT_EQ(101, failure.error);
  EXPECT_EQ(ENOSPC, failure.os_errno);
  EXPECT_EQ("screens/MAIN20.CLR", failure.path);
  EXPECT_EQ(FileAction::kWrite, failure.action);
  // The report shows only the number and the place; the path, action and errno travel in the
  // failure value alone.
  EXPECT_EQ("Runtime error 101 at 0003:0002.\r\n", talvorik::stop::FailureReport(failure));
}
