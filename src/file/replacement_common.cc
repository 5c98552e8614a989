// The parts of a file written whole that are the same on every system:
// the temporary names, the steps from the start to the commit or discard,
// and the probe; each system's own calls and codes come from its side
// (replacement_side.h).
#include "file/replacement.h"

#include <limits>

#include "file/file_side.h"
#include "file/replacement_side.h"
#include "stop/temporary_files.h"

namespace talvorik::file {

namespace {

constexpr char kTemporaryInfix[] = ".talvorik-";
constexpr char kTemporarySuffix[] = ".tmp";

// The number that decimal text writes as std::to_string would, no sign and
// no leading zero, from 1 to most; 0 for any other text.
long WrittenCount(const std::string& text, long most) {
  if (text.empty() || text.size() > 9 || text[0] == '0') return 0;
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  const long value = std::stol(text);
  return value <= most ? value : 0;
}

// Creates the first free temporary name of the target, noted in the
// registry before it exists when noted is set. 0 or the system's code.
int CreateTemporary(Replacement* replacement, File* file, bool noted) {
  for (int n = 1; n <= kMostTemporaryNames; ++n) {
    const std::string temporary = TemporaryName(replacement->target, ProcessId(), n);
    if (noted && !stop::NoteTemporaryFile(temporary)) return kNameTooLongCode;
    int fd = -1;
    const int cause = CreateNewFile(temporary, &fd);
    if (cause == 0) {
      replacement->temporary = temporary;
      file->fd = fd;
      file->path = temporary;
      return 0;
    }
    stop::ForgetTemporaryFile(temporary);
    if (!IsNameTaken(cause)) return cause;
  }
  return kNameTakenCode;
}

// Records a failure with the system's code cause on both records; the error
// number of creating name.
int Failed(int cause, Replacement* replacement, File* file) {
  replacement->os_errno = cause;
  file->os_errno = cause;
  return ErrorNumber(cause, FileOp::kCreate, replacement->name);
}

// StartReplacement, its temporary noted in the registry when noted is set.
int Start(const std::string& name, Replacement* replacement, File* file, bool noted) {
  *replacement = Replacement{};
  replacement->name = name;
  // A name the system cannot be given fails as a plain create does.
  if (const int error = BeginOpen(name, file); error != 0) {
    replacement->os_errno = file->os_errno;
    return error;
  }
  if (int cause = PlanReplacement(name, replacement); cause != 0)
    return Failed(cause, replacement, file);
  if (replacement->in_place) {
    const int error = CreateOrReplace(name, file);
    replacement->os_errno = file->os_errno;
    return error;
  }
  if (int cause = CreateTemporary(replacement, file, noted); cause != 0)
    return Failed(cause, replacement, file);
  return 0;
}

}  // namespace

std::string TemporaryName(const std::string& target, int pid, int n) {
  std::string name = target + kTemporaryInfix + std::to_string(pid);
  if (n > 1) name += "-" + std::to_string(n);
  return name + kTemporarySuffix;
}

bool ReadTemporaryName(const std::string& name, std::string* target, int* pid) {
  const std::size_t start = name.rfind('/') + 1;  // 0 without a directory
  const std::size_t infix = name.rfind(kTemporaryInfix);
  const std::size_t suffix_size = sizeof kTemporarySuffix - 1;
  if (infix == std::string::npos || infix <= start || !name.ends_with(kTemporarySuffix))
    return false;
  const std::size_t from = infix + sizeof kTemporaryInfix - 1;
  if (name.size() < from + suffix_size) return false;
  std::string digits = name.substr(from, name.size() - suffix_size - from);
  if (const std::size_t dash = digits.find('-'); dash != std::string::npos) {
    // TemporaryName writes n from 2 on, and no run tries more.
    if (WrittenCount(digits.substr(dash + 1), kMostTemporaryNames) < 2) return false;
    digits.resize(dash);
  }
  const long writer = WrittenCount(digits, std::numeric_limits<int>::max());
  if (writer == 0) return false;
  *target = name.substr(0, infix);
  *pid = static_cast<int>(writer);
  return true;
}

int TemporaryNamePid(const std::string& name) {
  std::string target;
  int pid = 0;
  return ReadTemporaryName(name, &target, &pid) ? pid : 0;
}

int StartReplacement(const std::string& name, Replacement* replacement, File* file) {
  return Start(name, replacement, file, true);
}

int StartUnnotedReplacement(const std::string& name, Replacement* replacement, File* file) {
  return Start(name, replacement, file, false);
}

int ReopenReplacement(const Replacement& replacement, File* file) {
  return OpenForAppending(replacement.in_place ? replacement.name : replacement.temporary,
                          file);
}

int FlushReplacement(File& file, const Replacement& replacement) {
  if (replacement.in_place) return 0;
  if (int error = HandOnReplaced(file, replacement); error != 0) return error;
  return FlushFile(file);
}

int SettleReplacement(File& file, const Replacement& replacement) {
  if (kSettleFlushesFile) return FlushReplacement(file, replacement);
  if (replacement.in_place) return 0;
  return HandOnReplaced(file, replacement);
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

int ProbeReplacement(const std::string& name, int* os_errno) {
  if (HoldsNul(name)) return ProbeCreate(name, os_errno);
  Replacement replacement;
  *os_errno = PlanReplacement(name, &replacement);
  if (*os_errno != 0) return ErrorNumber(*os_errno, FileOp::kCreate, name);
  if (replacement.in_place) return ProbeCreate(name, os_errno);
  return ProbeCreateIn(DirectoryPart(replacement.target), os_errno);
}

}  // namespace talvorik::file
