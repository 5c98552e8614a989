// The Windows side of the file layer on its own, under wine: the rules that
// differ from POSIX (directory parts, the separator the existing-screen
// check adds, error codes to error numbers) and the calls on real files.
#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "file/file.h"
#include "file/replacement.h"
#include "record/existing_screens.h"

using namespace talvorik::file;
using talvorik::record::SearchCandidate;

namespace {

// A fresh directory in the current one, removed with its files at the end.
class ScratchDirectory {
 public:
  // Removing first clears whatever an interrupted run left under the same name, so a test starts
  // from an empty directory. The name is relative to the current directory, so each test here
  // passes a different one.
  explicit ScratchDirectory(const std::string& name) : path_(name) {
    Remove();
    ::CreateDirectoryA(path_.c_str(), nullptr);
  }
  // This also runs when a failed ASSERT_ macro returns early from the test body.
  ~ScratchDirectory() { Remove(); }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  // Goes one level deep: a subdirectory is removed only if it is empty, so tests must not put
  // files inside one. If the directory does not exist, the search fails, the loop is skipped and
  // the last call has nothing to remove.
  void Remove() const {
    WIN32_FIND_DATAA entry;
    const HANDLE search = ::FindFirstFileA((path_ + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
      // FindFirstFileA has already filled in the first entry, so the body runs before
      // FindNextFileA is asked for another.
      do {
        const std::string name = entry.cFileName;
        // In a do-while loop, continue jumps to the condition, so the search still moves on to the
        // next entry.
        if (name == "." || name == "..") continue;
        // The attributes are reset before deletion because DeleteFileA refuses a read-only file,
        // such as the one the attributes test leaves behind.
        const std::string path = path_ + "\\" + name;
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          ::RemoveDirectoryA(path.c_str());
        else
          ::DeleteFileA(path.c_str());
      } while (::FindNextFileA(search, &entry));
      ::FindClose(search);
    }
    ::RemoveDirectoryA(path_.c_str());
  }
  // Held without a trailing backslash; operator/ and Remove add their own.
  std::string path_;
};

TEST(DirectoryPart, SeparatesAtEitherSlashAndKeepsTheDrive) {
  const struct {
    const char* path;
    const char* part;
  } cases[] = {
      {"MAIN", "."},
      {"screens\\MAIN", "screens"},
      {"screens/MAIN", "screens"},
      {"C:\\BBS\\SCREENS\\MAIN", "C:\\BBS\\SCREENS"},
      {"C:\\MAIN", "C:\\"},
      {"C:MAIN", "C:"},
      {"\\MAIN", "\\"},
      {"\\\\server\\share\\MAIN", "\\\\server\\share"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.part, DirectoryPart(c.path)) << c.path;
}

TEST(DirectoryPrefix, EndsAtEitherSlashOrTheDrive) {
  const struct {
    const char* path;
    const char* prefix;
  } cases[] = {
      {"MAIN", ""},
      {"SCREENS\\MAIN", "SCREENS\\"},
      {"screens/MAIN", "screens/"},
      {"C:\\TALV\\SCREENS\\", "C:\\TALV\\SCREENS\\"},
      {"C:\\TALV/SCREENS\\MAIN", "C:\\TALV/SCREENS\\"},
      {"C:MAIN", "C:"},
      {"C:", "C:"},
      {"\\MAIN", "\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.prefix, DirectoryPrefix(c.path)) << c.path;
}

// A forward slash or a drive colon at the end also counts as a separator. An empty element still
// gets the backslash, so its candidate lies in the root of the current drive.
TEST(SearchCandidate, AddsABackslashUnlessTheDirectoryEndsInOne) {
  const struct {
    const char* element;
    const char* candidate;
  } cases[] = {
      {"C:\\BBS\\SCREENS", "C:\\BBS\\SCREENS\\MAIN20.CLR"},
      {"C:\\BBS\\SCREENS\\", "C:\\BBS\\SCREENS\\MAIN20.CLR"},
      {"screens/", "screens/MAIN20.CLR"},
      {"C:", "C:MAIN20.CLR"},
      {"", "\\MAIN20.CLR"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.candidate, SearchCandidate(c.element, "MAIN20.CLR")) << c.element;
}

// Several Windows codes share one number: a missing path, an invalid name and a bad directory all
// give 3, and a sharing violation gives 5 just like denied access.
TEST(ErrorNumber, MapsWindowsCodesAsDosReportedThem) {
  const struct {
    DWORD code;
    int number;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, 2},    {ERROR_PATH_NOT_FOUND, 3},  {ERROR_INVALID_NAME, 3},
      {ERROR_DIRECTORY, 3},         {ERROR_TOO_MANY_OPEN_FILES, 4},
      {ERROR_ACCESS_DENIED, 5},     {ERROR_SHARING_VIOLATION, 5},
      {ERROR_DISK_FULL, 101},       {ERROR_HANDLE_DISK_FULL, 101},
      {ERROR_WRITE_PROTECT, 150},   {ERROR_NOT_READY, 152},
      {ERROR_CRC, 162},             {ERROR_GEN_FAILURE, 162},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.number, ErrorNumber(static_cast<int>(c.code), FileOp::kOther, "x")) << c.code;
}

TEST(Files, WriteAppendAndReadBackWithTheBytesUnchanged) {
  ScratchDirectory dir("files");
  File file;
  ASSERT_EQ(0, CreateOrReplace(dir / "SCREEN.CLR", &file).error);
  ASSERT_EQ(0, WriteBytes(file, "top\r\n\n").error);
  ASSERT_EQ(0, CloseFile(file).error);
  ASSERT_EQ(0, OpenForAppending(dir / "SCREEN.CLR", &file).error);
  ASSERT_EQ(0, WriteBytes(file, std::string("\x1a\xc9\0", 3)).error);
  ASSERT_EQ(0, CloseFile(file).error);
  ASSERT_EQ(0, OpenForReading(dir / "SCREEN.CLR", &file).error);
  char buffer[64];
  std::size_t count = 0;
  ASSERT_EQ(0, ReadBytes(file, buffer, sizeof buffer, &count).error);
  EXPECT_EQ(std::string("top\r\n\n\x1a\xc9\0", 9), std::string(buffer, count));
  ASSERT_EQ(0, ReadBytes(file, buffer, sizeof buffer, &count).error);
  EXPECT_EQ(0u, count);
  ASSERT_EQ(0, CloseFile(file).error);
  // Created again, the file is emptied.
  ASSERT_EQ(0, CreateOrReplace(dir / "SCREEN.CLR", &file).error);
  ASSERT_EQ(0, CloseFile(file).error);
  ASSERT_EQ(0, OpenForReading(dir / "SCREEN.CLR", &file).error);
  ASSERT_EQ(0, ReadBytes(file, buffer, sizeof buffer, &count).error);
  EXPECT_EQ(0u, count);
  ASSERT_EQ(0, CloseFile(file).error);
}

// A hidden or system file is emptied and keeps its attributes. Windows
// refuses CREATE_ALWAYS on such a file unless the call names them; wine
// 8 does not refuse, so under wine this holds the outcome, not the second
// try. (A read-only file is refused: wine as root does not hold the
// attribute against the program, so tests/windows/faults_test.sh tries
// that as nobody.)
TEST(Files, CreateReplacesHiddenAndSystemFiles) {
  ScratchDirectory dir("replace");
  const struct {
    const char* name;
    DWORD attributes;
  } cases[] = {
      {"HIDDEN.CLR", FILE_ATTRIBUTE_HIDDEN},
      {"SYSTEM.CLR", FILE_ATTRIBUTE_SYSTEM},
      {"BOTH.CLR", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
  };
  for (const auto& c : cases) {
    File file;
    ASSERT_EQ(0, CreateOrReplace(dir / c.name, &file).error);
    ASSERT_EQ(0, WriteBytes(file, "old screen\r\n").error);
    ASSERT_EQ(0, CloseFile(file).error);
    ASSERT_TRUE(::SetFileAttributesA((dir / c.name).c_str(), c.attributes));
    EXPECT_EQ(0, ProbeCreate(dir / c.name).error) << c.name;
    ASSERT_EQ(0, CreateOrReplace(dir / c.name, &file).error) << c.name;
    ASSERT_EQ(0, CloseFile(file).error);
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(::GetFileAttributesExA((dir / c.name).c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(0u, data.nFileSizeLow) << c.name;
    EXPECT_EQ(c.attributes, data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
        << c.name;
  }
}

TEST(Files, FailuresGiveTheNumbersOfTheirCause) {
  ScratchDirectory dir("failures");
  ASSERT_TRUE(::CreateDirectoryA((dir / "SUB").c_str(), nullptr));
  File file;
  const Status absent = OpenForReading(dir / "ABSENT.MNU", &file);
  EXPECT_EQ(2, absent.error);
  EXPECT_EQ(static_cast<int>(ERROR_FILE_NOT_FOUND), absent.os_errno);
  EXPECT_EQ(3, OpenForReading(dir / "NOWHERE\\SFMAIN.MNU", &file).error);
  EXPECT_EQ(2, OpenForAppending(dir / "ABSENT.CLR", &file).error);
  EXPECT_EQ(3, OpenForAppending(dir / "NOWHERE\\MAIN20.CLR", &file).error);
  EXPECT_EQ(3, CreateOrReplace(dir / "NOWHERE\\MAIN20.CLR", &file).error);
  EXPECT_EQ(5, CreateOrReplace(dir / "SUB", &file).error);
  EXPECT_EQ(5, OpenForReading(dir / "SUB", &file).error);
  EXPECT_EQ(3, OpenForReading(std::string("NUL\0X", 5), &file).error);
  EXPECT_FALSE(file.is_open());
}

TEST(Files, AttributesSeeDirectoriesAndFiles) {
  ScratchDirectory dir("attributes");
  ASSERT_TRUE(::CreateDirectoryA((dir / "SUB").c_str(), nullptr));
  File file;
  ASSERT_EQ(0, CreateOrReplace(dir / "FILE.CLR", &file).error);
  ASSERT_EQ(0, CloseFile(file).error);
  ASSERT_TRUE(::SetFileAttributesA((dir / "FILE.CLR").c_str(), FILE_ATTRIBUTE_READONLY));
  const PathAttributes sub = QueryAttributes(dir / "SUB");
  EXPECT_TRUE(sub.exists && sub.is_directory);
  const PathAttributes screen = QueryAttributes(dir / "FILE.CLR");
  EXPECT_TRUE(screen.exists && !screen.is_directory);
  EXPECT_FALSE(QueryAttributes(dir / "ABSENT.CLR").exists);
  EXPECT_EQ(5, ProbeCreate(dir / "FILE.CLR").error);
  EXPECT_EQ(5, ProbeCreate(dir / "SUB").error);
  EXPECT_EQ(0, ProbeCreate(dir / "NEW.CLR").error);
  EXPECT_EQ(3, ProbeCreate(dir / "NOWHERE\\NEW.CLR").error);
}

// A replacement that goes before its commit takes its temporary file with
// it; the old file keeps its bytes.
TEST(Replacements, OneThatGoesUnfinishedRemovesItsTemporary) {
  ScratchDirectory dir("unfinished");
  File old;
  ASSERT_EQ(0, CreateOrReplace(dir / "MAIN20.CLR", &old).error);
  ASSERT_EQ(0, WriteBytes(old, "old\r\n").error);
  ASSERT_EQ(0, CloseFile(old).error);
  std::string temporary;
  {
    Replacement replacement;
    File file;
    ASSERT_EQ(0, StartReplacement(dir / "MAIN20.CLR", &replacement, &file).error);
    ASSERT_EQ(0, WriteBytes(file, "new\r\n").error);
    temporary = replacement.temporary;
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(temporary.c_str()));
  }
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(temporary.c_str()));
  File file;
  ASSERT_EQ(0, OpenForReading(dir / "MAIN20.CLR", &file).error);
  char buffer[16];
  std::size_t count = 0;
  ASSERT_EQ(0, ReadBytes(file, buffer, sizeof buffer, &count).error);
  EXPECT_EQ("old\r\n", std::string(buffer, count));
}

// A temporary name tells the computer and the process, with no PID
// namespace, and reads back as this node's; only this node's makers can be
// known to be gone.
TEST(Replacements, TemporaryNamesTellTheComputerAndTheProcess) {
  ScratchDirectory dir("named");
  char computer[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = sizeof computer;
  ASSERT_TRUE(::GetComputerNameA(computer, &size));
  const std::string node(computer, size);
  Replacement replacement;
  File file;
  ASSERT_EQ(0, StartReplacement(dir / "MAIN20.CLR", &replacement, &file).error);
  const std::string pid = std::to_string(::GetCurrentProcessId());
  EXPECT_EQ(dir / ("MAIN20.CLR.talvorik-" + pid + "@" + node + ".tmp"), replacement.temporary);
  std::string target;
  TemporaryMaker maker;
  ASSERT_TRUE(ReadTemporaryName(replacement.temporary, &target, &maker));
  EXPECT_EQ(dir / "MAIN20.CLR", target);
  EXPECT_EQ(node, maker.node);
  EXPECT_EQ(0u, maker.pid_namespace);
  EXPECT_TRUE(MadeOnThisNode(maker));
  EXPECT_FALSE(TemporaryMakerGone(maker));
  // Wine gives its processes small ids: this one has none.
  EXPECT_TRUE(TemporaryMakerGone(TemporaryMaker{999996, node, 0}));
  EXPECT_FALSE(TemporaryMakerGone(TemporaryMaker{999996, node + "X", 0}));
  EXPECT_FALSE(TemporaryMakerGone(TemporaryMaker{999996, "", 0}));
  // Its time is the file system's, in seconds since 1970.
  const long long age = std::time(nullptr) - QueryAttributes(replacement.temporary).modified;
  EXPECT_LE(0, age + 60);
  EXPECT_GE(3600, age);
}

// The whole bytes of the file at path, read through the file layer.
std::string BytesOf(const std::string& path) {
  File file;
  if (!OpenForReading(path, &file).ok()) return "(cannot be opened)";
  std::string bytes;
  char buffer[256];
  std::size_t count = 0;
  while (ReadBytes(file, buffer, sizeof buffer, &count).ok() && count > 0)
    bytes.append(buffer, count);
  return bytes;
}

// A reader that shares reading and writing but not removal, as a host
// showing a screen does, does not stop the commit; a directory that
// stands at the name by the commit still does.
TEST(Replacements, CommitDespiteAReaderButNotOverADirectory) {
  ScratchDirectory dir("held");
  File old;
  ASSERT_EQ(0, CreateOrReplace(dir / "MAIN20.CLR", &old).error);
  ASSERT_EQ(0, WriteBytes(old, "old screen\r\n").error);
  ASSERT_EQ(0, CloseFile(old).error);
  const HANDLE reader =
      ::CreateFileA((dir / "MAIN20.CLR").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, reader);
  Replacement replacement;
  File file;
  ASSERT_EQ(0, StartReplacement(dir / "MAIN20.CLR", &replacement, &file).error);
  ASSERT_EQ(0, WriteBytes(file, "new\r\n").error);
  ASSERT_EQ(0, FlushReplacement(file, replacement).error);
  ASSERT_EQ(0, CloseFile(file).error);
  const std::string temporary = replacement.temporary;
  EXPECT_EQ(0, CommitReplacement(&replacement).error);
  ::CloseHandle(reader);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(temporary.c_str()));
  EXPECT_EQ("new\r\n", BytesOf(dir / "MAIN20.CLR"));

  ASSERT_EQ(0, StartReplacement(dir / "MAIN20.BBS", &replacement, &file).error);
  ASSERT_EQ(0, CloseFile(file).error);
  ASSERT_TRUE(::CreateDirectoryA((dir / "MAIN20.BBS").c_str(), nullptr));
  EXPECT_EQ(kAccessDenied, CommitReplacement(&replacement).error);
  DiscardReplacement(&replacement);
}

TEST(Directories, MakeThem) {
  ScratchDirectory dir("directories");
  EXPECT_EQ(0, MakeDirectory(dir / "PAGES").error);
  EXPECT_EQ(0, MakeDirectory(dir / "PAGES").error);
  File file;
  ASSERT_EQ(0, CreateOrReplace(dir / "PLAIN", &file).error);
  ASSERT_EQ(0, CloseFile(file).error);
  EXPECT_EQ(3, MakeDirectory(dir / "PLAIN").error);
}

}  // namespace
