// The parts of the file layer that are the same on every system.
#include "file/file.h"

#include <utility>

namespace talvorik::file {

std::string CutFileName(std::string name) {
  if (name.size() > kFileNameLimit) name.resize(kFileNameLimit);
  return name;
}

stop::Failure FailureOf(int error_number, stop::CodeLocation where,
                        const File& file) {
  if (error_number == 0) return stop::NoFailure();
  return stop::Failure{error_number, where, file.os_errno, file.path};
}

File::File(File&& other) noexcept
    : fd(other.fd),
      path(std::move(other.path)),
      os_errno(other.os_errno),
      borrowed(other.borrowed) {
  other.fd = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // What this held goes with the file it moves into, whose end (each
    // system's own) releases it.
    File held(std::move(*this));
    fd = other.fd;
    path = std::move(other.path);
    os_errno = other.os_errno;
    borrowed = other.borrowed;
    other.fd = -1;
  }
  return *this;
}

}  // namespace talvorik::file
