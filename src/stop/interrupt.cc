/*
 * Ends the run on SIGINT with _exit, which a signal handler may call, and ignores SIGPIPE so that
 * writes fail instead.
 */
#include "stop/interrupt.h"

#include <signal.h>
#include <unistd.h>

namespace talvorik::stop {

namespace {

extern "C" void EndOnInterrupt(int) { ::_exit(kInterruptStatus); }

}  // namespace

void SetUpSignals() {
  struct sigaction action {};
  action.sa_handler = EndOnInterrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace talvorik::stop
