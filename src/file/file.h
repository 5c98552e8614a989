// The system's file layer: over POSIX (file_posix.cc) or Win32
// (file_windows.cc), chosen by the build; what is the same on both, built
// on these calls alone, is file.cc. Every call is checked as soon as it
// returns and yields a Status. On Windows, names are bytes of the OEM code
// page, as DOS took them: a code page 437 byte in a name means the
// character it meant to DOS.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "stop/failure.h"

namespace talvorik::file {

// What a call gave: the error number the failure report carries (0 on
// success; see ErrorNumber) and the system's code behind it (errno; on
// Windows GetLastError), 0 on success.
struct [[nodiscard]] Status {
  int error = 0;
  int os_errno = 0;

  bool ok() const { return error == 0; }
};

// An open file. It owns its descriptor (on Windows its handle): it cannot
// be copied, only moved, and it releases the descriptor when it goes out of
// scope without checking that close (the outcome was decided before: a file
// only read, or one left after a failure already on its way to the report).
// A close whose result counts goes through CloseFile.
class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool is_open() const;

 private:
  friend struct Descriptor;  // each system's side reaches it
  int descriptor_ = -1;
};

// A stream the process was given at its start (standard output, standard
// error): borrowed, written to, never closed here.
class Stream {
 private:
  friend struct Descriptor;
  explicit Stream(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

Stream StandardOutput();
Stream StandardError();

// The error numbers that the system's codes map to (ErrorNumber).
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kShortWrite = 101;  // a short write: the medium is full
inline constexpr int kWriteProtected = 150;
inline constexpr int kDriveNotReady = 152;
inline constexpr int kGeneralFailure = 162;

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
// Windows FormatMessage).
std::string SystemReason(int os_errno);

// Maps the system's code for a failed operation on path (an errno value; on
// Windows a GetLastError code) to the system's error number. Never yields
// 0 or 1.
[[nodiscard]] int ErrorNumber(int errno_value, FileOp op, const std::string& path);

// The failure of a call that gave status, detected at where, on the file
// that path names (the name the sysop gave), while doing action. No failure
// when the call succeeded.
stop::Failure FailureOf(Status status, stop::CodeLocation where, std::string path,
                        stop::FileAction action = stop::FileAction::kRead);

// The directory part of path: everything before its last "/", "/" for a
// name right under the root, "." for a name without any "/". On Windows a
// "\" separates as "/" does, and a drive ("C:") is kept with its "\"
// ("C:\"): "C:\BBS\MAIN" gives "C:\BBS", "C:MAIN" gives "C:".
std::string DirectoryPart(const std::string& path);

// What stands before the last name of path: everything up to and including
// its last "/" (on Windows also its last "\", or a drive's "C:" when no
// separator follows it), empty for a name without any. DirectoryPrefix(p)
// followed by that name is p again.
std::string DirectoryPrefix(const std::string& path);

// Each call on a name refuses one that holds a NUL byte (no system takes
// such a name whole) as a path not found (3), with the system's code for
// an invalid name (EINVAL; ERROR_INVALID_NAME), and touches nothing.

// Opens an existing file for reading; a directory is access denied (5).
Status OpenForReading(const std::string& path, File* file);

// Creates a file, or empties the one that exists, and opens it for writing.
Status CreateOrReplace(const std::string& path, File* file);

// Opens an existing file for writing after its last byte.
Status OpenForAppending(const std::string& path, File* file);

// Creates the directory path unless a directory of that name exists; a
// file that is no directory at the name is ENOTDIR (ERROR_DIRECTORY).
Status MakeDirectory(const std::string& path);

// Reads up to size bytes; *count is 0 only at the end of the file.
Status ReadBytes(File& file, char* buffer, std::size_t size, std::size_t* count);

// Writes all of bytes in one call; a write that stores fewer is kShortWrite
// (ENOSPC; ERROR_DISK_FULL).
Status WriteBytes(File& file, std::string_view bytes);

// Writes all of bytes in as many calls as it takes, for pipes and
// terminals that take a long text in parts; every call is retried when a
// signal interrupts it before it wrote. A call that stores nothing is
// kShortWrite.
Status WriteAllBytes(File& file, std::string_view bytes);
Status WriteAllBytes(Stream stream, std::string_view bytes);

// Closes the file; the descriptor is released whatever the result.
Status CloseFile(File& file);

// Flushes the data written to the open file to the medium (fdatasync;
// FlushFileBuffers); a device that cannot be flushed fails with its code.
Status FlushFile(File& file);

// Renames from over to, in one step: a reader of to sees the old file or
// the new one. A directory at to is access denied (5).
Status RenameFile(const std::string& from, const std::string& to);

// Removes the name path; a name that is already gone is no failure.
Status RemoveFile(const std::string& path);

// Flushes every file of the file system that holds the directory path to
// the medium (syncfs): the data of many files written at once, flushed in
// one call. Windows flushes no volume without administrator rights: there
// it only checks that the directory is there.
Status FlushFileSystem(const std::string& path);

// Flushes the entries of the directory path, the renames made in it, to
// the medium (fsync of the directory), so that a rename survives a power
// cut. Windows flushes no directory: there it only checks that the
// directory is there. A missing directory fails as a read.
Status FlushDirectory(const std::string& path);

// Reads the names of the entries of the directory path, "." and ".." left
// out, into *names in the order the system gives them; a failed open or
// read is an error number as for a read.
Status ListDirectory(const std::string& path, std::vector<std::string>* names);

// What CreateOrReplace(path) would meet, found without creating or changing
// anything. It asks with the effective user's rights, as opening does: an
// existing path must be a file open to writing, a new one needs an existing
// directory that takes new entries. File systems that refuse new files
// their own way (/proc, /sys) may answer otherwise than a create.
Status ProbeCreate(const std::string& path);

// The same for a new file of any name in directory.
Status ProbeCreateIn(const std::string& directory);

// What the file system reports about a path.
struct PathAttributes {
  bool exists = false;  // false also when the path cannot be reported on
  bool is_directory = false;
  // A FIFO, a device or a socket, in words ("a FIFO (named pipe)"), whose
  // opening or reading may wait without end; nullptr for a regular file or
  // a directory (and always on Windows).
  const char* special = nullptr;
  // Its permission bits, owner and group (0 where the system has none).
  unsigned mode = 0;
  unsigned owner = 0;
  unsigned group = 0;
  long long modified = 0;  // its last change, in seconds since 1970
};

// Queries the attributes of path, following symbolic links.
PathAttributes QueryAttributes(const std::string& path);

// The command-line arguments in the bytes the file layer takes names in:
// on POSIX argv itself; on Windows the arguments as typed (read again in
// Unicode) in the OEM code page, so that a name typed at the console names
// the file DOS would have opened and a level keeps DOS's bytes. The array
// lives as long as the process and ends with a null pointer, as argv does.
char** ArgumentsAsNames(int argc, char** argv);

// Writes text on standard error; when standard error is a terminal (on
// Windows: the console) its screen is cleared first and the cursor put in
// the top left corner. A failed write is dropped: there is nowhere left to
// tell.
void ShowOnClearedScreen(std::string_view text);

}  // namespace talvorik::file
