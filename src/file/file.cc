// What the file layer does the same on every system, on the calls of file.h alone.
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

// The length of path's drive ("C:"), 0 without one.
std::size_t DriveLength(const std::string& path) {
  return kNamesHaveDrives && path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

Status WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    if (Status status = WriteOnce(descriptor, bytes, &written); !status.ok()) return status;
    if (written == 0) return Status{kShortWrite, kDiskFullCode};
    bytes.remove_prefix(written);
  }
  return Status{};
}

// A create that failed with the system's code.
Status CreateFailure(int code) { return Status{ErrorNumber(code, FileOp::kCreate, ""), code}; }

// Creates the first free temporary name of the target, noted before it exists when noted is
// set. A process asks its id once, however many files it writes.
Status CreateTemporary(Replacement* replacement, File* file, bool noted) {
  static const int pid = ProcessId();
  for (int n = 1; n <= kMostTemporaryNames; ++n) {
    const std::string temporary = TemporaryName(replacement->target, pid, n);
    // Screens whose names are cut to one each keep a temporary of their own.
    if (noted && stop::IsTemporaryFileNoted(temporary)) continue;
    if (noted && !stop::NoteTemporaryFile(temporary)) return CreateFailure(kNameTooLongCode);
    const Status status = CreateNew(temporary, file);
    if (status.ok()) {
      replacement->temporary = temporary;
      return status;
    }
    stop::ForgetTemporaryFile(temporary);
    if (status.os_errno != kExistsCode) return status;
  }
  return CreateFailure(kExistsCode);
}

Status Start(const std::string& name, Replacement* replacement, File* file, bool noted) {
  *file = File();
  if (Status status = PlanReplacement(name, replacement); !status.ok()) return status;
  if (replacement->in_place) return CreateOrReplace(name, file);
  return CreateTemporary(replacement, file, noted);
}

}  // namespace

File::File(File&& other) noexcept : descriptor_(other.Release()) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    (void)CloseFile(*this);
    descriptor_ = other.Release();
  }
  return *this;
}

File::~File() { (void)CloseFile(*this); }
int File::Release() { return std::exchange(descriptor_, -1); }

std::string CutFileName(std::string name) {
  if (name.size() > kFileNameLimit) name.resize(kFileNameLimit);
  return name;
}

stop::Failure FailureOf(Status status, stop::CodeLocation where, std::string path,
                        stop::FileAction action) {
  if (status.ok()) return stop::NoFailure();
  return stop::Failure{status.error, where, status.os_errno, std::move(path), action};
}

std::string DirectoryPrefix(const std::string& path) {
  const std::size_t drive = DriveLength(path);
  const std::size_t separator = path.find_last_of(kDirectorySeparators);
  if (separator == std::string::npos || separator < drive) return path.substr(0, drive);
  return path.substr(0, separator + 1);
}

std::string DirectoryPart(const std::string& path) {
  const std::size_t drive = DriveLength(path);
  const std::size_t separator = path.find_last_of(kDirectorySeparators);
  if (separator == std::string::npos || separator < drive)
    return drive > 0 ? path.substr(0, drive) : ".";
  return path.substr(0, separator == drive ? drive + 1 : separator);
}

Status WriteBytes(File& file, std::string_view bytes) {
  if (bytes.empty()) return Status{};
  std::size_t written = 0;
  if (Status status = WriteOnce(file.descriptor(), bytes, &written); !status.ok()) return status;
  if (written < bytes.size()) return Status{kShortWrite, kDiskFullCode};
  return Status{};
}

Status WriteAllBytes(File& file, std::string_view bytes) {
  return WriteAll(file.descriptor(), bytes);
}
Status WriteAllBytes(Stream stream, std::string_view bytes) {
  return WriteAll(stream.descriptor, bytes);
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

Status StartReplacement(const std::string& name, Replacement* replacement, File* file) {
  return Start(name, replacement, file, true);
}
Status StartUnnotedReplacement(const std::string& name, Replacement* replacement, File* file) {
  return Start(name, replacement, file, false);
}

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

Status ProbeReplacement(const std::string& name) {
  Replacement replacement;
  if (Status status = PlanReplacement(name, &replacement); !status.ok()) return status;
  if (replacement.in_place) return ProbeCreate(name);
  return ProbeCreateIn(DirectoryPart(replacement.target));
}

}  // namespace talvorik::file
