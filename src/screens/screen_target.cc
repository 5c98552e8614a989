#include "screens/screen_target.h"

#include "stop/temporary_files.h"
#include "stop/failure_stop.h"

namespace talvorik::screens {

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

void CheckScreenFile(int error_number, stop::CodeLocation where) {
  if (error_number == 0) return;
  stop::RemoveTemporaryFiles();
  stop::FailureStop(error_number, where);
}

ScreenPair ScreensOnDisk(const ScreenNames& names) {
  return ScreenPair{OnDisk(names.color), OnDisk(names.plain)};
}

ScreenPair ScreensInMemory() { return ScreenPair{InMemory(), InMemory()}; }

void StartScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) {
    target->bytes.clear();
    return;
  }
  CheckScreenFile(
      file::StartReplacement(target->path, &target->replacement, &target->file),
      where);
}

void ReopenScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return;
  CheckScreenFile(file::ReopenReplacement(target->replacement, &target->file),
                  where);
}

void AddToScreen(ScreenTarget* target, std::string_view bytes,
                 stop::CodeLocation where) {
  if (target->in_memory) {
    target->bytes.append(bytes);
    return;
  }
  CheckScreenFile(file::WriteBytes(target->file, bytes), where);
}

void CloseScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return;
  CheckScreenFile(file::CloseFile(target->file), where);
}

void FlushScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return;
  CheckScreenFile(file::FlushReplacement(target->file, target->replacement), where);
}

void CommitScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return;
  CheckScreenFile(file::CommitReplacement(&target->replacement), where);
}

void DiscardScreen(ScreenTarget* target) {
  if (target->in_memory) return;
  file::DiscardReplacement(&target->replacement);
}

}  // namespace talvorik::screens
