#include "stop/temporary_files.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace talvorik::stop {

namespace {
// A path is whole before `used` is set, and `used` is cleared before it may change, so that a
// signal handler never unlinks a half-written path.
struct TemporarySlot {
  volatile sig_atomic_t used;
  char path[kTemporaryPathRoom];
};

TemporarySlot slots[kTemporaryFilesAtOnce];
}  // namespace

bool NoteTemporaryFile(const std::string& path) {
  if (path.size() >= kTemporaryPathRoom || path.find('\0') != std::string::npos) return false;
  for (TemporarySlot& slot : slots) {
    if (slot.used) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.used = 1;
    return true;
  }
  return false;
}

bool IsTemporaryFileNoted(const std::string& path) {
  for (const TemporarySlot& slot : slots)
    if (slot.used && path == slot.path) return true;
  return false;
}

void ForgetTemporaryFile(const std::string& path) {
  for (TemporarySlot& slot : slots)
    if (slot.used && path == slot.path) slot.used = 0;
}

void RemoveTemporaryFiles() {
  for (TemporarySlot& slot : slots)
    if (slot.used) {
      ::unlink(slot.path);
      slot.used = 0;
    }
}

}  // namespace talvorik::stop
