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

// A hang-up (the caller's node dropped the logon script) or a termination
// (a shutdown, a supervisor) removes them too, and then ends the process
// by the signal as it would have ended, so that the status still names it.
extern "C" void EndOnTermination(int signal) {
  RemoveTemporaryFiles();
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered as the handler returns
}

}  // namespace

void SetUpSignals() {
  struct sigaction action {};
  action.sa_handler = EndOnInterrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  action.sa_handler = EndOnTermination;
  ::sigaction(SIGHUP, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

void IgnoreClosedPipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace talvorik::stop
