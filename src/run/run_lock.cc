#include "run/run_lock.h"

#include "shared/menu_kind.h"

namespace {

// The most descriptors a run has open at once: the definition file and the
// screen an entry is appended to.
constexpr int kDescriptorsARunNeeds = 2;

}  // namespace

std::string LockedDirectory(const std::string& screen_dir) {
  // Every stem names a file in the same directory.
  return DirectoryPart(screen_dir + kMainMenu.stem);
}

File HoldScreenDirectory(const std::string& screen_dir) {
  File lock;
  if (OpenDirectory(LockedDirectory(screen_dir), &lock) != 0) return lock;
  // Under a tight open-file limit the lock would otherwise move the run's
  // first failing open to an earlier step.
  if (!DescriptorsLeft(lock, kDescriptorsARunNeeds) || LockExclusive(lock) != 0)
    ReleaseFile(lock);
  return lock;
}
