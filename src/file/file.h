// The file layer: one source per system (file_posix.cc, file_windows.cc), and what is the same on
// both, on these calls alone, in file.cc. On Windows names are bytes of the OEM code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "stop/failure.h"

namespace talvorik::file {

// What a call gave: the error number the failure report carries (ErrorNumber; 0 on success) and the
// system's code behind it (errno; on Windows GetLastError).
struct [[nodiscard]] Status {
  int error = 0;
  int os_errno = 0;

  bool ok() const { return error == 0; }
};

// An open file, owning its descriptor (on Windows its handle, as a number): moved, never copied. It
// closes unchecked when it goes (its outcome was decided before); a close that counts is CloseFile.
class File {
 public:
  File() = default;
  explicit File(int descriptor) : descriptor_(descriptor) {}
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  bool is_open() const { return descriptor_ != -1; }
  int descriptor() const { return descriptor_; }
  int Release();  // gives the descriptor up without closing it

 private:
  int descriptor_ = -1;
};

// A stream the process was given at its start (standard output, standard error): borrowed, written
// to, never closed here.
struct Stream {
  int descriptor;
};
Stream StandardOutput();
Stream StandardError();

// The error numbers the system's codes map to (ErrorNumber).
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kShortWrite = 101;  // a short write: the medium is full
inline constexpr int kWriteProtected = 150;
inline constexpr int kDriveNotReady = 152;
inline constexpr int kGeneralFailure = 162;

// The system's codes (errno; Windows') for a full medium, a name in use, a name too long.
extern const int kDiskFullCode;
extern const int kExistsCode;
extern const int kNameTooLongCode;

// The longest file name the system opens or creates; longer ones are cut.
inline constexpr std::size_t kFileNameLimit = 79;

// The byte put between a directory and a name in it, the bytes that end a directory in a name ("/";
// "\" and "/"), and whether a drive ("C:") may begin one (on Windows).
extern const char kDirectorySeparator;
extern const std::string_view kDirectorySeparators;
extern const bool kNamesHaveDrives;

// The name cut to its first kFileNameLimit bytes.
std::string CutFileName(std::string name);

// How a failed call opened its file: for reading or appending, POSIX's ENOENT is a missing file (2)
// or a missing directory (3).
enum class FileOp { kRead, kCreate, kAppend, kOther };

// The system's own words for its code of a failed call (strerror; FormatMessage).
std::string SystemReason(int os_errno);
// The error number of the system's code for a failed operation on path; never 0 or 1.
[[nodiscard]] int ErrorNumber(int errno_value, FileOp op, const std::string& path);

// The failure of a call that gave status, detected at where, on path (as the sysop gave it), while
// doing action; none when the call succeeded.
stop::Failure FailureOf(Status status, stop::CodeLocation where, std::string path,
                        stop::FileAction action = stop::FileAction::kRead);

// The directory part of path: before its last separator, the root for a name right under it, "."
// for a name without any; "C:\BBS\MAIN" gives "C:\BBS", "C:\MAIN" "C:\", "C:MAIN" "C:".
std::string DirectoryPart(const std::string& path);
// What stands before the last name of path: up to its last separator, or a drive that no separator
// follows; empty for a name without any. That and the name make path again.
std::string DirectoryPrefix(const std::string& path);

// The id of this process, which temporary names carry.
int ProcessId();

// Each call on a name refuses one holding a NUL byte, which no system takes whole, as a path not
// found (3) with EINVAL (ERROR_INVALID_NAME), and touches nothing.

// Open *file: an existing file for reading (a directory is access denied, 5); a file created or
// emptied, for writing; a file created where no entry has its name (else kExistsCode); an existing
// file for writing after its last byte.
Status OpenForReading(const std::string& path, File* file);
Status CreateOrReplace(const std::string& path, File* file);
Status CreateNew(const std::string& path, File* file);
Status OpenForAppending(const std::string& path, File* file);

// Creates the directory path unless one stands there; a file there is ENOTDIR (ERROR_DIRECTORY).
Status MakeDirectory(const std::string& path);

// Reads up to size bytes; *count is 0 only at the end of the file.
Status ReadBytes(File& file, char* buffer, std::size_t size, std::size_t* count);

// One write call, storing as many of bytes as the system takes (*written).
Status WriteOnce(int descriptor, std::string_view bytes, std::size_t* written);

// Writes all of bytes in one call, or in as many as it takes (for pipes and terminals that take a
// text in parts); a call that stores fewer, or nothing, is kShortWrite (kDiskFullCode).
Status WriteBytes(File& file, std::string_view bytes);
Status WriteAllBytes(File& file, std::string_view bytes);
Status WriteAllBytes(Stream stream, std::string_view bytes);

// Closes the file; the descriptor is released whatever the result.
Status CloseFile(File& file);

// Removes the name path; a name that is already gone is no failure.
Status RemoveFile(const std::string& path);

// Flushes every file of the file system that holds the directory path in one call (syncfs). Windows
// flushes no volume without administrator rights: it checks that the directory is there.
Status FlushFileSystem(const std::string& path);
// Flushes the entries of the directory path, the renames made in it, so that they survive a power
// cut (fsync; FlushFileBuffers). Where Windows refuses, it checks that the directory is there. A
// missing one fails as a read.
Status FlushDirectory(const std::string& path);

// The names in the directory path but "." and "..", in the system's order; fails as a read.
Status ListDirectory(const std::string& path, std::vector<std::string>* names);

// What CreateOrReplace(path), or that of a new file in directory, would meet, with the effective
// user's rights, changing nothing: an existing path must be a file open to writing, a new one needs
// a directory that takes new entries (/proc and /sys refuse their own way).
Status ProbeCreate(const std::string& path);
Status ProbeCreateIn(const std::string& directory);

// What the file system reports about a path, following symbolic links.
struct PathAttributes {
  bool exists = false;  // false also when the path cannot be reported on
  bool is_directory = false;
  const char* special = nullptr;  // a FIFO, a device or a socket, in words ("a FIFO (named
                                  // pipe)"), which may make a reader wait; never on Windows
  unsigned mode = 0;              // permission bits, owner and group (0 where the system has none)
  unsigned owner = 0;
  unsigned group = 0;
  long long modified = 0;  // its last change, in seconds since 1970
};

PathAttributes QueryAttributes(const std::string& path);

// The arguments in the bytes names are taken in: argv on POSIX; on Windows those typed, read again
// in Unicode, in the OEM code page, as DOS took them. Null-terminated, never freed.
char** ArgumentsAsNames(int argc, char** argv);

// Writes text on standard error, on a terminal (the console) cleared first with the cursor top
// left. A failed write is dropped: there is nowhere left to tell.
void ShowOnClearedScreen(std::string_view text);

}  // namespace talvorik::file
