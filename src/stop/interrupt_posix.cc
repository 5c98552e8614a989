#include <signal.h>
#include <unistd.h>

#include "stop/interrupt.h"
#include "stop/temporary_files.h"

namespace talvorik::stop {

namespace {

// A run broken off leaves no temporary file: every screen it had not
// finished keeps its old file.
extern "C" void EndOnInterrupt(int) {
  RemoveTemporaryFiles();
  ::_exit(kInterruptStatus);
}

// The process of a PID namespace whose signals the kernel drops unless a
// handler takes them: a container's only process.
constexpr pid_t kNamespaceInit = 1;

// The status a shell gives a process that a signal ended.
constexpr int kSignalStatusBase = 128;

// A hang-up (the caller's node dropped the logon script) or a termination
// (a shutdown, a supervisor) removes them too, and then ends the process
// by the signal as it would have ended, so that the status still names it.
// A namespace's PID 1 would ignore the signal raised again: it ends with
// the status that names the signal instead.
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
  ::signal(SIGPIPE, SIG_IGN);
}

void IgnoreClosedPipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace talvorik::stop
