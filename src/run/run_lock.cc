#include "run/run_lock.h"

#include <cstdlib>

#include "shared/menu_kind.h"

namespace talvorik::run {

namespace {

// The most descriptors a run has open at once: the definition file and the
// screen an entry is appended to.
constexpr int kDescriptorsARunNeeds = 2;

}  // namespace

std::chrono::seconds LockWaitOf(const char* value) {
  const std::chrono::seconds longest(kLockWaitSeconds);
  if (value == nullptr || *value == '\0') return longest;
  int seconds = 0;
  for (const char* digit = value; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9') return longest;
    seconds = seconds * 10 + (*digit - '0');
    if (seconds > kLockWaitSeconds) return longest;
  }
  return std::chrono::seconds(seconds);
}

std::chrono::seconds LockWait() { return LockWaitOf(std::getenv(kLockWaitVariable)); }

std::string LockedDirectory(const std::string& screen_dir) {
  // Every stem names a file in the same directory.
  return file::DirectoryPart(screen_dir + shared::kMainMenu.stem);
}

file::File HoldScreenDirectory(const std::string& screen_dir, std::chrono::seconds wait) {
  file::File lock;
  if (file::OpenDirectory(LockedDirectory(screen_dir), &lock) != 0) return lock;
  // Under a tight open-file limit the lock would otherwise move the run's
  // first failing open to an earlier step.
  if (!file::DescriptorsLeft(lock, kDescriptorsARunNeeds) || file::LockExclusive(lock, wait) != 0)
    return file::File{};  // the directory's descriptor goes with lock
  return lock;
}

}  // namespace talvorik::run
