/*
 * Wraps an error number or a failure from a lower layer into one value that also holds the action
 * under way, and words that value as a message.
 */
#include "refresh/refresh_failure.h"

#include <cstring>

#include "file/file.h"

namespace talvorik::refresh {

namespace {

const char* ActionWord(FileAction action) {
  switch (action) {
    case FileAction::kRead: return "read";
    case FileAction::kWrite: return "write";
    case FileAction::kRemove: return "remove";
  }
  return "use";
}

}  // namespace

Failure FailureOf(int error, int os_errno, const std::string& path,
                  FileAction action) {
  // The error number alone decides: with 0 the result holds no failure, whatever os_errno and path
  // say.
  if (error == 0) return Failure{};
  stop::Failure what;
  what.error = error;
  what.os_errno = os_errno;
  what.path = path;
  return Failure{what, action};
}

Failure FailureOf(stop::Failure what, FileAction action) {
  if (!what) return Failure{};
  return Failure{std::move(what), action};
}

std::string FailureMessage(const Failure& failure) {
  std::string message =
      std::string("cannot ") + ActionWord(failure.action) + " " + failure.what.path;
  // With an errno value of 0 there is no system reason to quote, so the message ends after the
  // path.
  if (failure.what.os_errno != 0)
    message += std::string(": ") + file::SystemReason(failure.what.os_errno);
  return message;
}

}  // namespace talvorik::refresh
