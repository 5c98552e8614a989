#include "stop/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include "stop/temporary_files.h"

namespace talvorik::stop {

namespace {

// A run broken off leaves no temporary file: every screen it had not
// finished keeps its old file.
extern "C" void EndOnInterrupt(int) {
  RemoveTemporaryFiles();
  ::_exit(kInterruptStatus);
}

}  // namespace

void SetUpSignals() {
  struct sigaction action {};
  action.sa_handler = EndOnInterrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

void IgnoreClosedPipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace talvorik::stop
