#include <signal.h>
#include <unistd.h>

#include "stop/interrupt.h"
#include "stop/temporary_files.h"

namespace talvorik::stop {

namespace {

// A container's only process (PID 1), whose signals the kernel drops unless handled, and what a
// shell adds to the number of the signal that ended a process.
constexpr pid_t kNamespaceInit = 1;
constexpr int kSignalStatusBase = 128;

// A run broken off leaves no temporary file: every screen it had not finished keeps its old one.
extern "C" void EndOnInterrupt(int) {
  RemoveTemporaryFiles();
  ::_exit(kInterruptStatus);
}

// A hang-up (the node dropped the logon script) or a termination (a shutdown) ends the process by
// the signal raised again, so that the status names it; PID 1 would ignore that.
extern "C" void EndOnTermination(int signal) {
  RemoveTemporaryFiles();
  if (::getpid() == kNamespaceInit) ::_exit(kSignalStatusBase + signal);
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
  IgnoreClosedPipes();
}

void IgnoreClosedPipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace talvorik::stop
