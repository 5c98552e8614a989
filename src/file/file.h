// The system's file layer: over POSIX (file_posix.cc) or Win32
// (file_windows.cc), chosen by the build. Every call is checked as soon as
// it returns and yields an error number: 0 on success, otherwise the number
// the failure report carries (see ErrorNumber). On Windows, names are bytes
// of the OEM code page, as DOS took them: a code page 437 byte in a name
// means the character it meant to DOS.
#pragma once

#include <string>
#include <string_view>

#include "stop/failure.h"

namespace talvorik::file {

// An open file descriptor (on Windows the handle's value, which Windows
// keeps within 32 bits) together with the name it was opened by. A File
// owns its descriptor: it cannot be copied, only moved, and it releases the
// descriptor when it goes out of scope without checking that close (the
// outcome was decided before: a file only read or held, or one left after
// a failure that is already on its way to the report). A close whose
// result counts goes through CloseFile.
struct File {
  int fd = -1;
  std::string path;
  // The system's code behind the last failed call on this file (errno; on
  // Windows GetLastError), 0 while none failed; tools that explain a
  // failure in words use it.
  int os_errno = 0;
  // A descriptor of the process's own (standard output, standard error):
  // written to, never closed here.
  bool borrowed = false;

  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();
};

// Error number of a short write: the medium is full.
inline constexpr int kShortWrite = 101;

// The longest file name the system opens or creates; longer ones are cut.
inline constexpr std::size_t kFileNameLimit = 79;

// The byte the system puts between a directory and a name in it: "/", on
// Windows "\".
extern const char kDirectorySeparator;

// The name cut to its first kFileNameLimit bytes.
std::string CutFileName(std::string name);

// How an operation that failed with ENOENT or another errno value opened its
// file; opening for reading or appending tells a missing file (2) from a
// missing directory (3).
enum class FileOp { kRead, kCreate, kAppend, kOther };

// The system's own words for its code of a failed call (strerror; on
// Windows FormatMessage), for tools that explain a failure.
std::string SystemReason(int os_errno);

// Maps the system's code for a failed operation on path (an errno value; on
// Windows a GetLastError code) to the system's error number. Never yields
// 0 or 1.
[[nodiscard]] int ErrorNumber(int errno_value, FileOp op,
                              const std::string& path);

// The directory part of path: everything before its last "/", "/" for a
// name right under the root, "." for a name without any "/". On Windows a
// "\" separates as "/" does, and a drive ("C:") is kept with its "\"
// ("C:\"): "C:\BBS\MAIN" gives "C:\BBS", "C:MAIN" gives "C:".
std::string DirectoryPart(const std::string& path);

// Opens an existing file for reading.
[[nodiscard]] int OpenForReading(const std::string& path, File* file);

// Creates a file, or empties the one that exists, and opens it for writing.
[[nodiscard]] int CreateOrReplace(const std::string& path, File* file);

// Opens an existing file for writing after its last byte.
[[nodiscard]] int OpenForAppending(const std::string& path, File* file);

// Creates the directory path unless a directory of that name exists. Sets
// *os_errno to the errno value behind a failure (ENOTDIR when a file that is
// no directory has the name), 0 on success.
[[nodiscard]] int MakeDirectory(const std::string& path, int* os_errno);

// The standard output and the standard error as files, for WriteAllBytes;
// borrowed, so never closed.
File StandardOutput();
File StandardError();

// Reads up to size bytes; *count is 0 only at the end of the file.
[[nodiscard]] int ReadBytes(File& file, char* buffer, std::size_t size,
                            std::size_t* count);

// Writes all of bytes in one call; a write that stores fewer is kShortWrite.
[[nodiscard]] int WriteBytes(File& file, std::string_view bytes);

// Writes all of bytes in as many calls as it takes, for pipes and
// terminals that take a long text in parts. The one loop that does so;
// every call is retried when a signal interrupts it before it wrote.
[[nodiscard]] int WriteAllBytes(File& file, std::string_view bytes);

// Closes the file; the descriptor is released whatever the result.
[[nodiscard]] int CloseFile(File& file);

// The failure of a call on file that returned error_number, detected at
// where: the error number, the errno value and the path of the file. No
// failure when error_number is 0.
stop::Failure FailureOf(int error_number, stop::CodeLocation where,
                        const File& file);

// What CreateOrReplace(path) would meet, found without creating or changing
// anything: 0 when the file could be created or emptied, otherwise the
// error number CreateOrReplace would return, and the errno value behind it
// in *os_errno. It asks with the effective user's rights, as opening does:
// an existing path must be a file open to writing, a new one needs an
// existing directory that takes new entries. File systems that refuse new
// files their own way (/proc, /sys) may answer otherwise than a create.
[[nodiscard]] int ProbeCreate(const std::string& path, int* os_errno);

// The same for a new file of any name in directory.
[[nodiscard]] int ProbeCreateIn(const std::string& directory, int* os_errno);

// What the file system reports about a path.
struct PathAttributes {
  bool exists = false;        // false also when the path cannot be reported on
  bool is_directory = false;
  // A FIFO, a device or a socket, in words ("a FIFO (named pipe)"), whose
  // opening or reading may wait without end; nullptr for a regular file or
  // a directory.
  const char* special = nullptr;
  // Its permission bits, owner and group (0 where the system has none).
  unsigned mode = 0;
  unsigned owner = 0;
  unsigned group = 0;
};

// Queries the attributes of path, following symbolic links.
[[nodiscard]] PathAttributes QueryAttributes(const std::string& path);

// Flushes the data written to the open file to the medium (fdatasync); a
// device that cannot be flushed fails with its errno value.
[[nodiscard]] int FlushFile(File& file);

// Renames from over to, in one step: a reader of to sees the old file or
// the new one. Sets *os_errno to the errno value behind a failure, 0 on
// success. A directory at to is access denied (5).
[[nodiscard]] int RenameFile(const std::string& from, const std::string& to,
                             int* os_errno);

// Removes the name path; a failure is deliberately not reported, as it
// only comes after another failure or for a file that is already gone.
void RemoveFile(const std::string& path);

// Removes the name path, a name that is already gone included. Sets
// *os_errno to the errno value behind a failure, 0 on success.
[[nodiscard]] int RemoveFileChecked(const std::string& path, int* os_errno);

// Flushes every file of the file system that holds path to the medium
// (syncfs): the data of many files written at once, flushed in one call.
// Sets *os_errno to the errno value behind a failure, 0 on success.
[[nodiscard]] int FlushFileSystem(const std::string& path, int* os_errno);

}  // namespace talvorik::file
