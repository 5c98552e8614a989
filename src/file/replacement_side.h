// Inside the file layer only: what the two sides of a file written whole
// meet at. The steps that are the same on every system live once in
// replacement_common.cc and stand on what replacement_posix.cc or
// replacement_windows.cc gives: how the system finds what a name's rename
// replaces, creates a new file, hands on the replaced file's attributes,
// and the codes it records. The layers above call replacement.h alone.
#pragma once

#include <string>

#include "file/file.h"
#include "file/replacement.h"

namespace talvorik::file {

// The system's codes (errno values; on Windows GetLastError codes) of a
// temporary name that the registry of temporary files cannot hold
// (ENAMETOOLONG; ERROR_FILENAME_EXCED_RANGE) and of a target whose every
// temporary name is taken (EEXIST; ERROR_FILE_EXISTS).
extern const int kNameTooLongCode;
extern const int kNameTakenCode;

// Whether SettleReplacement flushes each file itself, because the system's
// FlushFileSystem flushes none (Windows flushes no whole volume without
// administrator rights).
extern const bool kSettleFlushesFile;

// Whether the system's code of a failed create says that the name is taken.
bool IsNameTaken(int code);

// The process id that names the temporary files.
int ProcessId();

// Creates a new file at path for writing only, never over an existing one,
// and puts its descriptor in *fd. 0, or the system's code of the failed
// call.
int CreateNewFile(const std::string& path, int* fd);

// Starts *replacement afresh for name and notes what the rename of name
// replaces and what stands there. 0, or the system's code that creating
// name would meet (a directory: access denied).
int PlanReplacement(const std::string& name, Replacement* replacement);

// Gives the temporary what the file it replaces hands on to its successor
// (a new file keeps what its create gave it). 0, or the error number of a
// failed call, its code in file.os_errno.
int HandOnReplaced(File& file, const Replacement& replacement);

}  // namespace talvorik::file
