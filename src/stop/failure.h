// A failed file operation as a value, which the layers above the file layer return instead of
// ending the process: only a tool's main reports it and ends with its error number.
#pragma once

#include <string>

#include "stop/code_locations.h"

namespace talvorik::stop {

// What was being done to the file, for a message in words ("cannot write ...").
enum class FileAction { kRead, kWrite, kRemove };

// The first file operation of a run that failed, or none (ok()); the build refuses a dropped one.
struct [[nodiscard]] Failure {
  int error = 0;         // the error number the report carries; 0: none
  CodeLocation where{};  // the place that detected it
  int os_errno = 0;      // the system's code behind it
  std::string path;      // the file it concerns
  FileAction action = FileAction::kRead;

  bool ok() const { return error == 0; }
};
inline Failure NoFailure() { return Failure{}; }

// The report line "Runtime error NNN at UUUU:PPPP." and CR LF.
std::string FailureReport(int error_number, CodeLocation where);
inline std::string FailureReport(const Failure& failure) {
  return FailureReport(failure.error, failure.where);
}

}  // namespace talvorik::stop
