// The order of one run.
#pragma once

#include <string>

// The two usage lines, each ended by CR LF.
std::string UsageMessage();

// Shows the usage message on standard error, after clearing the screen when
// standard error is a terminal.
void ShowUsage();

// An interrupt (Ctrl+C) ends the run at once with exit status 255 and no
// report. A closed pipe on standard output or standard error makes the write
// fail instead of killing the process, so the exit status stays the run's.
void SetUpSignals();

// Runs the configuration, the optional existing-screen check and the
// screens of every enabled menu, in that order. Returns only after a normal
// end; every failure has already ended the process.
void RunGenerator(const std::string& config_file, const std::string& level_text);
