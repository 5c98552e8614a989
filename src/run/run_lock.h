// Runs that write into the same screen directory take turns.
#pragma once

#include <chrono>
#include <string>

#include "file/file.h"

namespace talvorik::run {

// The longest a run waits for another run to let go of its screen
// directory. A healthy run holds it for about a millisecond; one that is
// stopped or hangs must not hold every other run for longer than this.
inline constexpr int kLockWaitSeconds = 10;

// The environment variable that may shorten the wait.
inline constexpr char kLockWaitVariable[] = "TALVORIK_LOCK_WAIT";

// The wait that value, the text of kLockWaitVariable (nullptr when it is
// not set), asks for: a whole number of seconds from 0 to kLockWaitSeconds
// in decimal digits alone. Any other value, an empty one included, gives
// kLockWaitSeconds: the wait is never longer.
std::chrono::seconds LockWaitOf(const char* value);

// The wait that the environment asks for (LockWaitOf).
std::chrono::seconds LockWait();

// The directory that screen_dir places the screens in.
std::string LockedDirectory(const std::string& screen_dir);

// Waits, at most wait, until no other run holds the directory that
// screen_dir places the screens in, then holds it while the returned file
// stays open; closing it lets the next run go on, and so does the end of
// the process. When the directory cannot be opened or locked within the
// wait, or holding it would take a descriptor the run itself needs, the run
// goes on without the lock and the returned file is closed (fd -1). No file
// is created or changed.
file::File HoldScreenDirectory(const std::string& screen_dir, std::chrono::seconds wait);

}  // namespace talvorik::run
