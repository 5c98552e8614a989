// The one way a run ends after a failed file operation.
#pragma once

#include <string>

#include "stop/code_locations.h"

namespace talvorik::stop {

// The report line for an error number and a code location:
// "Runtime error NNN at UUUU:PPPP." followed by CR LF.
std::string FailureReport(int error_number, CodeLocation where);

// Writes the failure report on standard output and ends the process with the
// error number as its exit status. Never returns.
[[noreturn]] void FailureStop(int error_number, CodeLocation where);

// Ends the process at once with exit status 0, writing nothing.
[[noreturn]] void NormalEnd();

// Stops the run through FailureStop when error_number is not 0.
inline void CheckFile(int error_number, CodeLocation where) {
  if (error_number != 0) FailureStop(error_number, where);
}

}  // namespace talvorik::stop
