// Runs that write into the same screen directory take turns.
#pragma once

#include <string>

#include "file/file.h"

// The directory that screen_dir places the screens in.
std::string LockedDirectory(const std::string& screen_dir);

// Waits until no other run holds the directory that screen_dir places the
// screens in, then holds it while the returned file stays open; closing it
// lets the next run go on, and so does the end of the process. When the
// directory cannot be opened or locked, or holding it would take a
// descriptor the run itself needs, the run goes on without the lock and
// the returned file is closed (fd -1). No file is created or changed.
File HoldScreenDirectory(const std::string& screen_dir);
