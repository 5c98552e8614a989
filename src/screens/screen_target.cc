/*
 * Carries out each step of a screen either on a file under a temporary name or on a string, as
 * in_memory says. A screen goes through start, writes and close, then rounds of reopen, write and
 * close; after the last write come a flush, a close and the commit. The target carries the
 * replacement and the open file from one step to the next.
 */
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

// The failure of a step on the screen's files that gave error_number.
stop::Failure FailureOf(int error_number, stop::CodeLocation where,
                        const ScreenTarget& target) {
  return file::FailureOf(error_number, where, target.replacement, target.file);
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
  // The target goes on by reference, so the failure is built from the replacement and file as
  // StartReplacement left them.
  return FailureOf(file::StartReplacement(target->path, &target->replacement, &target->file),
                   where, *target);
}

stop::Failure ReopenScreen(ScreenTarget* target, stop::CodeLocation where) {
  // Nothing is cleared here, so in memory the next bytes follow those already there.
  if (target->in_memory) return stop::NoFailure();
  return FailureOf(file::ReopenReplacement(target->replacement, &target->file), where,
                   *target);
}

stop::Failure AddToScreen(ScreenTarget* target, std::string_view bytes,
                          stop::CodeLocation where) {
  if (target->in_memory) {
    target->bytes.append(bytes);
    return stop::NoFailure();
  }
  return FailureOf(file::WriteBytes(target->file, bytes), where, *target);
}

stop::Failure CloseScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return stop::NoFailure();
  return FailureOf(file::CloseFile(target->file), where, *target);
}

stop::Failure FlushScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return stop::NoFailure();
  return FailureOf(file::FlushReplacement(target->file, target->replacement), where, *target);
}

stop::Failure CommitScreen(ScreenTarget* target, stop::CodeLocation where) {
  if (target->in_memory) return stop::NoFailure();
  // The open file plays no part here; the composition closes it before this step.
  return FailureOf(file::CommitReplacement(&target->replacement), where, *target);
}

}  // namespace talvorik::screens
