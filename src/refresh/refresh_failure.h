// A file operation of the refresh that failed, as a value handed back to
// the tool's main, which reports it and ends with its error number.
#pragma once

#include <string>

namespace talvorik::refresh {

// What was being done to the file.
enum class FileAction { kRead, kWrite, kRemove };

struct Failure {
  int error = 0;     // talvorik's error number for it; 0 when nothing failed
  int os_errno = 0;  // the errno value behind it
  std::string path;  // the file as the sysop names it
  FileAction action = FileAction::kRead;
};

// True when the value holds a failure.
inline bool Failed(const Failure& failure) { return failure.error != 0; }

// The failure of action on path with error number error, or no failure when
// error is 0.
Failure FailureOf(int error, int os_errno, const std::string& path,
                  FileAction action);

// "cannot write screens/MAIN20.CLR: No space left on device": the action,
// the file and the system's words for the errno value.
std::string FailureMessage(const Failure& failure);

}  // namespace talvorik::refresh
