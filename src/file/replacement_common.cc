// The parts of a file written whole that are the same on every system:
// the temporary names, the reopen, the rename and the removal.
#include "file/replacement.h"

#include "stop/temporary_files.h"

namespace talvorik::file {

namespace {

constexpr char kTemporaryInfix[] = ".talvorik-";
constexpr char kTemporarySuffix[] = ".tmp";

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string TemporaryName(const std::string& target, int pid, int n) {
  std::string name = target + kTemporaryInfix + std::to_string(pid);
  if (n > 1) name += "-" + std::to_string(n);
  return name + kTemporarySuffix;
}

int TemporaryNamePid(const std::string& name) {
  const std::string part = name.substr(name.rfind('/') + 1);
  const std::size_t infix = part.rfind(kTemporaryInfix);
  const std::size_t suffix_size = sizeof kTemporarySuffix - 1;
  if (infix == std::string::npos || infix == 0 || !part.ends_with(kTemporarySuffix)) return 0;
  const std::size_t from = infix + sizeof kTemporaryInfix - 1;
  if (part.size() < from + suffix_size) return 0;
  std::string digits = part.substr(from, part.size() - suffix_size - from);
  const std::size_t dash = digits.find('-');
  if (dash != std::string::npos) {
    if (!AllDigits(digits.substr(dash + 1))) return 0;
    digits.resize(dash);
  }
  if (!AllDigits(digits) || digits.size() > 9) return 0;
  const int pid = std::stoi(digits);
  return pid > 0 ? pid : 0;
}

int ReopenReplacement(const Replacement& replacement, File* file) {
  return OpenForAppending(replacement.in_place ? replacement.name : replacement.temporary,
                          file);
}

int CommitReplacement(Replacement* replacement) {
  if (replacement->in_place || replacement->temporary.empty()) return 0;
  if (int error = RenameFile(replacement->temporary, replacement->target, &replacement->os_errno);
      error != 0)
    return error;
  stop::ForgetTemporaryFile(replacement->temporary);
  replacement->temporary.clear();
  return 0;
}

void DiscardReplacement(Replacement* replacement) {
  if (replacement->temporary.empty()) return;
  RemoveFile(replacement->temporary);
  stop::ForgetTemporaryFile(replacement->temporary);
  replacement->temporary.clear();
}

stop::Failure FailureOf(int error_number, stop::CodeLocation where,
                        const Replacement& replacement, const File& file) {
  if (error_number == 0) return stop::NoFailure();
  const int os_errno = replacement.os_errno != 0 ? replacement.os_errno : file.os_errno;
  return stop::Failure{error_number, where, os_errno, replacement.name};
}

}  // namespace talvorik::file
