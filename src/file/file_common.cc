// The parts of the file layer that are the same on every system.
#include "file/file.h"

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

}  // namespace talvorik::file
