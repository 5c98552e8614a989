// Runs that write into the same screen directory take turns.
#pragma once

#include <string>

// The directory that screen_dir places the screens in.
std::string LockedDirectory(const std::string& screen_dir);

// Waits until no other run holds the directory that screen_dir places the
// screens in, then holds it until this process ends. When the directory
// cannot be opened or locked, or holding it would take a descriptor the run
// itself needs, the run goes on without the lock. No file is created or
// changed.
void HoldScreenDirectory(const std::string& screen_dir);
