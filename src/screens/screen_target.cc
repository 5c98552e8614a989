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
  return file::FailureOf(file::CreateOrReplace(target->path, &target->file),
                         where, target->file);
}

stop::Failure ReopenScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return stop::NoFailure();
  return file::FailureOf(file::OpenForAppending(target->path, &target->file),
                         where, target->file);
}

stop::Failure AddToScreen(ScreenTarget* target, std::string_view bytes,
                          stop::CodeLocation where) {
  if (target->in_memory) {
    target->bytes.append(bytes);
    return stop::NoFailure();
  }
  return file::FailureOf(file::WriteBytes(target->file, bytes), where,
                         target->file);
}

stop::Failure CloseScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return stop::NoFailure();
  return file::FailureOf(file::CloseFile(target->file), where, target->file);
}

}  // namespace talvorik::screens
