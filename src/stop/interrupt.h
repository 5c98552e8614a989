// How a run meets the signals of its terminal. This is the one place below
// a tool's main that ends the process: an interrupt cannot wait for the
// run's steps to return.
#pragma once

namespace talvorik::stop {

// The exit status of a run ended by an interrupt (Ctrl+C).
inline constexpr int kInterruptStatus = 255;

// An interrupt (Ctrl+C; on Windows also Ctrl+Break) ends the run at once
// with kInterruptStatus and no report, from its signal handler (on Windows
// its console control handler), after removing the run's temporary files
// (temporary_files.h). A hang-up or termination signal (SIGHUP, SIGTERM)
// removes them as well and then ends the process by that signal. A closed
// pipe on standard output or
// standard error makes the write fail instead of killing the process, so
// the exit status stays the run's.
void SetUpSignals();

// Only the second half of SetUpSignals, for a tool that keeps the usual
// end on Ctrl+C: a write to a closed pipe fails instead of ending the
// process (Windows has no such signal; nothing to do there).
void IgnoreClosedPipes();

}  // namespace talvorik::stop
