// The check of the screen directory lock: whether a run started now would
// wait for another process, and for how long at most.
#pragma once

#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"

namespace talvorik::lint {

// The directory that the run locks, when another process holds it locked
// right now: which process, where the system tells, and that a run waits
// for it at most the run's own bound before it goes on without the lock.
// Nothing when the directory is free or cannot be opened or tested.
std::vector<Finding> CheckScreenDirectoryLock(const LintedConfig& linted);

}  // namespace talvorik::lint
