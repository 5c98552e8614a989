// How a run meets the signals of its terminal: the one place below a tool's main that ends the
// process, as an interrupt cannot wait for the run's steps to return.
#pragma once

namespace talvorik::stop {

inline constexpr int kInterruptStatus = 255;  // of a run ended by Ctrl+C

// Ctrl+C (on Windows also Ctrl+Break) ends the run at once with kInterruptStatus and no report,
// after removing the run's temporary files (temporary_files.h); SIGHUP and SIGTERM remove them too,
// then end the process by that signal. And IgnoreClosedPipes.
void SetUpSignals();

// A write to a closed pipe fails instead of ending the process, so the exit status stays the tool's
// (Windows has no such signal).
void IgnoreClosedPipes();

}  // namespace talvorik::stop
