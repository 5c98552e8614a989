#include <windows.h>

#include "stop/interrupt.h"
#include "stop/temporary_files.h"

namespace talvorik::stop {

namespace {
// Called on a thread of its own for every console event: Ctrl+C and Ctrl+Break end the run, leaving
// no temporary file; the others take their usual course.
BOOL WINAPI EndOnInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  RemoveTemporaryFiles();
  ::ExitProcess(static_cast<UINT>(kInterruptStatus));
}
}  // namespace

void SetUpSignals() { ::SetConsoleCtrlHandler(EndOnInterrupt, TRUE); }
void IgnoreClosedPipes() {}
}  // namespace talvorik::stop
