#include <windows.h>

#include "stop/interrupt.h"
#include "stop/temporary_files.h"

namespace talvorik::stop {

namespace {

// Windows calls this on a thread of its own for every console event; only
// Ctrl+C and Ctrl+Break end the run, the others take their usual course.
BOOL WINAPI EndOnInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  // As on POSIX, a run broken off leaves no temporary file.
  RemoveTemporaryFiles();
  ::ExitProcess(static_cast<UINT>(kInterruptStatus));
}

}  // namespace

void SetUpSignals() {
  // Windows has no SIGPIPE: a write to a closed pipe fails as it is.
  ::SetConsoleCtrlHandler(EndOnInterrupt, TRUE);
}

void IgnoreClosedPipes() {}

}  // namespace talvorik::stop
