#include "refresh/refresh_failure.h"

#include <cstring>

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
  if (error == 0) return Failure{};
  return Failure{error, os_errno, path, action};
}

std::string FailureMessage(const Failure& failure) {
  std::string message = std::string("cannot ") + ActionWord(failure.action) +
                        " " + failure.path;
  if (failure.os_errno != 0)
    message += std::string(": ") + std::strerror(failure.os_errno);
  return message;
}

}  // namespace talvorik::refresh
