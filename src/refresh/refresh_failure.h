// A file operation of the refresh that failed, as a value handed back to
// the tool's main, which reports it and ends with its error number.
#pragma once

#include <string>

#include "stop/failure.h"

namespace talvorik::refresh {

// What was being done to the file.
enum class FileAction { kRead, kWrite, kRemove };

// The failed operation (error number, errno value, the file as the sysop
// names it; the code location where a layer below detected it) and what was
// being done to the file.
struct [[nodiscard]] Failure {
  stop::Failure what;
  FileAction action = FileAction::kRead;
};

// True when the value holds a failure.
inline bool Failed(const Failure& failure) { return static_cast<bool>(failure.what); }

// The failure of action on path with error number error, or no failure when
// error is 0.
Failure FailureOf(int error, int os_errno, const std::string& path,
                  FileAction action);

// A failure of a layer below, met while action was done; no failure stays
// none.
Failure FailureOf(stop::Failure what, FileAction action);

// "cannot write screens/MAIN20.CLR: No space left on device": the action,
// the file and the system's words for the errno value.
std::string FailureMessage(const Failure& failure);

}  // namespace talvorik::refresh
