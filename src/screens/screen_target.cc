#include "screens/screen_target.h"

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

ScreenPair ScreensOnDisk(const ScreenNames& names) {
  return ScreenPair{OnDisk(names.color), OnDisk(names.plain)};
}

ScreenPair ScreensInMemory() { return ScreenPair{InMemory(), InMemory()}; }

void StartScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) {
    target->bytes.clear();
    return;
  }
  stop::CheckFile(file::CreateOrReplace(target->path, &target->file), where);
}

void ReopenScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return;
  stop::CheckFile(file::OpenForAppending(target->path, &target->file), where);
}

void AddToScreen(ScreenTarget* target, std::string_view bytes,
                 stop::CodeLocation where) {
  if (target->in_memory) {
    target->bytes.append(bytes);
    return;
  }
  stop::CheckFile(file::WriteBytes(target->file, bytes), where);
}

void CloseScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return;
  stop::CheckFile(file::CloseFile(target->file), where);
}

}  // namespace talvorik::screens
