#include "screens/screen_target.h"

#include "file/temporary_files.h"
#include "stop/failure_stop.h"

namespace {

ScreenTarget OnDisk(const std::string& path) {
  ScreenTarget target;
  target.path = path;
  return target;
}

ScreenTarget InMemory() {
  ScreenTarget target;
  target.in_memory = true;
  return target;
}

}  // namespace

void CheckScreenFile(int error_number, CodeLocation where) {
  if (error_number == 0) return;
  talvorik::file::RemoveTemporaryFiles();
  FailureStop(error_number, where);
}

ScreenPair ScreensOnDisk(const ScreenNames& names) {
  return ScreenPair{OnDisk(names.color), OnDisk(names.plain)};
}

ScreenPair ScreensInMemory() { return ScreenPair{InMemory(), InMemory()}; }

void StartScreen(ScreenTarget* target, CodeLocation where) {
  if (target->in_memory) {
    target->bytes.clear();
    return;
  }
  CheckScreenFile(
      talvorik::file::StartReplacement(target->path, &target->replacement, &target->file),
      where);
}

void ReopenScreen(ScreenTarget* target, CodeLocation where) {
  if (target->in_memory) return;
  CheckScreenFile(talvorik::file::ReopenReplacement(target->replacement, &target->file),
                  where);
}

void AddToScreen(ScreenTarget* target, std::string_view bytes,
                 CodeLocation where) {
  if (target->in_memory) {
    target->bytes.append(bytes);
    return;
  }
  CheckScreenFile(WriteBytes(target->file, bytes), where);
}

void CloseScreen(ScreenTarget* target, CodeLocation where) {
  if (target->in_memory) return;
  CheckScreenFile(CloseFile(target->file), where);
}

void FlushScreen(ScreenTarget* target, CodeLocation where) {
  if (target->in_memory) return;
  CheckScreenFile(talvorik::file::FlushReplacement(target->file, target->replacement), where);
}

void CommitScreen(ScreenTarget* target, CodeLocation where) {
  if (target->in_memory) return;
  CheckScreenFile(talvorik::file::CommitReplacement(&target->replacement), where);
}

void DiscardScreen(ScreenTarget* target) {
  if (target->in_memory) return;
  talvorik::file::DiscardReplacement(&target->replacement);
}
