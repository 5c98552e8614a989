// A failed file operation as a value: what the layers above the file layer
// return to their caller instead of ending the process. Only a tool's main
// reports a failure and ends with its error number.
#pragma once

#include <string>

#include "stop/code_locations.h"

namespace talvorik::stop {

// What was being done to the file when the operation failed, for a
// message in words ("cannot write ..."); the report gives the code location.
enum class FileAction { kRead, kWrite, kRemove };

// The first file operation of a run that failed, or none. A function that
// returns one must have its result looked at: the build treats a dropped
// failure as an error.
struct [[nodiscard]] Failure {
  int error = 0;         // the error number the report carries; 0: none
  CodeLocation where{};  // the place that detected it
  int os_errno = 0;      // the system's errno value behind it
  std::string path;      // the file it concerns
  FileAction action = FileAction::kRead;

  // True when every operation succeeded.
  bool ok() const { return error == 0; }
};

// No failure: what a step returns when everything it did succeeded.
inline Failure NoFailure() { return Failure{}; }

// The report line for an error number and a code location:
// "Runtime error NNN at UUUU:PPPP." followed by CR LF.
std::string FailureReport(int error_number, CodeLocation where);

// The report line of a failure.
std::string FailureReport(const Failure& failure);

}  // namespace talvorik::stop
