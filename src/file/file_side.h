// Inside the file layer only: what its two sides meet at. The calls of
// file.h that are the same on every system live once in file_common.cc
// and stand on the few things each system does its own way, which
// file_posix.cc or file_windows.cc gives: its single calls and the codes
// it records. The layers above call file.h alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "file/file.h"

namespace talvorik::file {

// --- What each system's side gives -----------------------------------------

// The system's codes that the shared calls record (errno values; on
// Windows GetLastError codes):
// a name that holds a NUL byte (EINVAL; ERROR_INVALID_NAME),
extern const int kInvalidNameCode;
// a write that stored fewer bytes than it was given (ENOSPC;
// ERROR_DISK_FULL),
extern const int kDiskFullCode;
// a directory to be made whose name is taken (EEXIST;
// ERROR_ALREADY_EXISTS),
extern const int kAlreadyExistsCode;
// a name taken by a file where a directory is asked for (ENOTDIR;
// ERROR_DIRECTORY),
extern const int kNotDirectoryCode;
// a name to be removed that is not there (ENOENT; ERROR_FILE_NOT_FOUND).
extern const int kFileNotFoundCode;

// Whether fd is a descriptor (on Windows a handle) rather than none.
bool HoldsDescriptor(int fd);

// Closes fd; the descriptor is released whatever the result. 0, or the
// system's code of the failed call.
int CloseDescriptor(int fd);

// The descriptors of the process's standard output and standard error.
int StandardOutputDescriptor();
int StandardErrorDescriptor();

// One write call on file (on POSIX retried when a signal interrupts it
// before any byte is written); *written is what it stored. 0, or the error number of a
// failed call, its code in file.os_errno.
int WriteOnce(File& file, std::string_view bytes, std::size_t* written);

// Whether a directory stands at path.
bool IsDirectory(const std::string& path);

// The system's single calls on names, which hold no NUL byte: each 0, or
// the system's code of the failed call. Making the directory path; renaming
// from over to in one step; removing the name path; flushing every file of
// the file system that holds the directory path (where the system can).
int MakeDirectoryCall(const std::string& path);
int RenameCall(const std::string& from, const std::string& to);
int RemoveCall(const std::string& path);
int FlushFileSystemCall(const std::string& path);

// --- What both sides share (file_common.cc) ---------------------------------

// The error numbers each system's codes map to (ErrorNumber); a short
// write is kShortWrite (file.h).
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kWriteProtected = 150;
inline constexpr int kDriveNotReady = 152;
inline constexpr int kGeneralFailure = 162;

// The error number of a name that holds a NUL byte: no system takes such a
// name whole, so it is one that cannot be opened.
inline constexpr int kUnopenableName = kPathNotFound;

// Whether path holds a NUL byte.
bool HoldsNul(const std::string& path);

// Whether a directory's entry name is "." or "..", which a listing leaves
// out.
bool IsDotEntry(const char* name);

// Refuses a name that holds a NUL byte: sets *os_errno to the system's code
// for an invalid name and yields kUnopenableName.
int RefuseName(int* os_errno);

// Records the system's code of the call that just failed on file and yields
// its error number.
int RecordFailure(File& file, int code);

// A probe's answer: the error number that creating path would give for the
// system's code cause, which goes to *os_errno.
int ProbeFailure(int cause, const std::string& path, int* os_errno);

// Lets go of file's descriptor without a close that counts.
void Drop(File& file);

// Readies *file for an open of path: lets go of what it held and names
// path. 0, or the error number of a name that cannot be opened.
int BeginOpen(const std::string& path, File* file);

}  // namespace talvorik::file
