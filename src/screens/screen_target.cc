#include "screens/screen_target.h"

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

ScreenPair ScreensOnDisk(const ScreenNames& names) {
  return ScreenPair{OnDisk(names.color), OnDisk(names.plain)};
}

ScreenPair ScreensInMemory() { return ScreenPair{InMemory(), InMemory()}; }

void StartScreen(ScreenTarget* target, CodeLocation where) {
  if (target->in_memory) {
    target->bytes.clear();
    return;
  }
  CheckFile(CreateOrReplace(target->path, &target->file), where);
}

void ReopenScreen(ScreenTarget* target, CodeLocation where) {
  if (target->in_memory) return;
  CheckFile(OpenForAppending(target->path, &target->file), where);
}

void AddToScreen(ScreenTarget* target, std::string_view bytes,
                 CodeLocation where) {
  if (target->in_memory) {
    target->bytes.append(bytes);
    return;
  }
  CheckFile(WriteBytes(target->file, bytes), where);
}

void CloseScreen(ScreenTarget* target, CodeLocation where) {
  if (target->in_memory) return;
  CheckFile(CloseFile(target->file), where);
}
