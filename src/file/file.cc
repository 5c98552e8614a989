// What the file layer does the same on every system, built on the calls of
// file.h alone: names, failure values and the steps of a replacement that
// need no call of the system's own.
#include "file/file.h"

#include <limits>
#include <utility>

#include "file/replacement.h"
#include "stop/temporary_files.h"

namespace talvorik::file {

namespace {

constexpr char kTemporaryInfix[] = ".talvorik-";
constexpr char kTemporarySuffix[] = ".tmp";

// The most digits a count can have: those of the largest process id.
constexpr std::size_t kMostCountDigits = std::numeric_limits<int>::digits10 + 1;

// The number that decimal text writes as std::to_string would, no sign and
// no leading zero, from 1 to most; 0 for any other text. Read as long long,
// which holds every such text where long has 32 bits (Windows).
long long WrittenCount(const std::string& text, long long most) {
  if (text.empty() || text.size() > kMostCountDigits || text[0] == '0') return 0;
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  const long long value = std::stoll(text);
  return value <= most ? value : 0;
}

}  // namespace

File::File(File&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    File gone(std::move(*this));  // releases what this held
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

bool File::is_open() const { return descriptor_ != -1; }

std::string CutFileName(std::string name) {
  if (name.size() > kFileNameLimit) name.resize(kFileNameLimit);
  return name;
}

stop::Failure FailureOf(Status status, stop::CodeLocation where, std::string path,
                        stop::FileAction action) {
  if (status.ok()) return stop::NoFailure();
  return stop::Failure{status.error, where, status.os_errno, std::move(path), action};
}

std::string TemporaryName(const std::string& target, int pid, int n) {
  std::string name = target + kTemporaryInfix + std::to_string(pid);
  if (n > 1) name += "-" + std::to_string(n);
  return name + kTemporarySuffix;
}

bool ReadTemporaryName(const std::string& name, std::string* target, int* pid) {
  const std::size_t start = DirectoryPrefix(name).size();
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
  const long long writer = WrittenCount(digits, std::numeric_limits<int>::max());
  if (writer == 0) return false;
  *target = name.substr(0, infix);
  *pid = static_cast<int>(writer);
  return true;
}

bool IsTemporaryName(const std::string& name) {
  std::string target;
  int pid = 0;
  return ReadTemporaryName(name, &target, &pid);
}

Replacement::Replacement(Replacement&& other) noexcept { *this = std::move(other); }

Replacement& Replacement::operator=(Replacement&& other) noexcept {
  if (this != &other) {
    DiscardReplacement(this);
    name = std::move(other.name);
    target = std::move(other.target);
    temporary = std::exchange(other.temporary, std::string());
    in_place = other.in_place;
    replaces = other.replaces;
    mode = other.mode;
    owner = other.owner;
    group = other.group;
  }
  return *this;
}

Replacement::~Replacement() { DiscardReplacement(this); }

Status ReopenReplacement(const Replacement& replacement, File* file) {
  return OpenForAppending(replacement.in_place ? replacement.name : replacement.temporary, file);
}

Status CommitReplacement(Replacement* replacement) {
  if (replacement->in_place || replacement->temporary.empty()) return Status{};
  if (Status status = PutTemporaryAtTarget(replacement->temporary, replacement->target);
      !status.ok())
    return status;
  stop::ForgetTemporaryFile(replacement->temporary);
  replacement->temporary.clear();
  return Status{};
}

void DiscardReplacement(Replacement* replacement) {
  if (replacement->temporary.empty()) return;
  (void)RemoveFile(replacement->temporary);
  stop::ForgetTemporaryFile(replacement->temporary);
  replacement->temporary.clear();
}

}  // namespace talvorik::file
