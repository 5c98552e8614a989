#include "screens/screen_target.h"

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

ScreenPair ScreensOnDisk(const ScreenNames& names) {
  return ScreenPair{OnDisk(names.color), OnDisk(names.plain)};
}

ScreenPair ScreensInMemory() { return ScreenPair{InMemory(), InMemory()}; }

stop::Failure StartScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) {
    target->bytes.clear();
    return stop::NoFailure();
  }
  return file::FailureOf(
      file::StartReplacement(target->path, &target->replacement, &target->file), where,
      target->path);
}

stop::Failure ReopenScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return stop::NoFailure();
  return file::FailureOf(file::ReopenReplacement(target->replacement, &target->file), where,
                         target->path);
}

stop::Failure AddToScreen(ScreenTarget* target, std::string_view bytes,
                          stop::CodeLocation where) {
  if (target->in_memory) {
    target->bytes.append(bytes);
    return stop::NoFailure();
  }
  return file::FailureOf(file::WriteBytes(target->file, bytes), where, target->path);
}

stop::Failure CloseScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return stop::NoFailure();
  return file::FailureOf(file::CloseFile(target->file), where, target->path);
}

stop::Failure FlushScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return stop::NoFailure();
  return file::FailureOf(file::FlushReplacement(target->file, target->replacement), where,
                         target->path);
}

stop::Failure CommitScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return stop::NoFailure();
  return file::FailureOf(file::CommitReplacement(&target->replacement), where, target->path);
}

}  // namespace talvorik::screens
