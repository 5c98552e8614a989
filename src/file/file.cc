// What the file layer does the same on every system, on the calls of file.h alone.
#include "file/file.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "file/replacement.h"
#include "stop/temporary_files.h"

namespace talvorik::file {

namespace {

constexpr char kTemporaryInfix[] = ".talvorik-";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr char kNodeMark = '@';        // before the node; in no node name
constexpr char kNamespaceMark = '+';   // before the PID namespace
constexpr char kHashedNodeMark = '_';  // begins a hashed node name, and no kept one

// A host name kept as it stands: what DNS allows in one, at most a label's length, so that the name
// stays well within 255 bytes.
constexpr std::size_t kMostNodeBytes = 63;
constexpr std::size_t kNodeHashDigits = 16;
constexpr std::string_view kKeptNodeBytes =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.";

// The number that decimal text writes as std::to_string would, no sign and no leading zero, from 1
// to most; 0 for any other text.
unsigned long long WrittenCount(std::string_view text, unsigned long long most) {
  unsigned long long value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text[0] == '0') return 0;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return stop == end && error == std::errc() && value <= most ? value : 0;
}

bool IsNodeName(const std::string& node) {
  return NodeName(node) == node ||
         (node.size() == 1 + kNodeHashDigits && node[0] == kHashedNodeMark &&
          node.find_first_not_of("0123456789abcdef", 1) == std::string::npos);
}

// "NODE" or "NODE+NAMESPACE" after the node mark, into *maker.
bool ReadNode(std::string_view text, TemporaryMaker* maker) {
  const std::size_t mark = text.find(kNamespaceMark);
  maker->node = std::string(text.substr(0, mark));
  if (mark != std::string_view::npos)
    maker->pid_namespace = WrittenCount(text.substr(mark + 1), ~0ULL);
  return IsNodeName(maker->node) && (mark == std::string_view::npos || maker->pid_namespace != 0);
}

// "TARGET.talvorik-PID" or "TARGET.talvorik-PID-N" (rest of name).
bool ReadTargetAndPid(const std::string& name, std::string_view rest, std::string* target,
                      int* pid) {
  const std::size_t infix = rest.rfind(kTemporaryInfix);
  if (infix == std::string_view::npos || infix <= DirectoryPrefix(name).size()) return false;
  std::string_view count = rest.substr(infix + sizeof kTemporaryInfix - 1);
  if (const std::size_t dash = count.find('-'); dash != std::string_view::npos) {
    // TemporaryName writes n from 2 on, and no run tries more.
    if (WrittenCount(count.substr(dash + 1), kMostTemporaryNames) < 2) return false;
    count = count.substr(0, dash);
  }
  *pid = static_cast<int>(WrittenCount(count, std::numeric_limits<int>::max()));
  *target = name.substr(0, infix);
  return *pid != 0;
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

// Creates the first free temporary name of the target, noted before it exists when noted is set. A
// process asks its id once, however many files it writes.
Status CreateTemporary(Replacement* replacement, File* file, bool noted) {
  static const TemporaryMaker maker = ProcessOnThisNode(ProcessId());
  for (int n = 1; n <= kMostTemporaryNames; ++n) {
    const std::string temporary = TemporaryName(replacement->target, maker, n);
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

std::string NodeName(std::string_view host) {
  if (!host.empty() && host.size() <= kMostNodeBytes &&
      host.find_first_not_of(kKeptNodeBytes) == std::string_view::npos)
    return std::string(host);
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (const char c : host) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  std::string node(1 + kNodeHashDigits, kHashedNodeMark);
  for (std::size_t i = kNodeHashDigits; i > 0; --i, hash >>= 4)
    node[i] = "0123456789abcdef"[hash & 15];
  return node;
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

std::string TemporaryName(const std::string& target, const TemporaryMaker& maker, int n) {
  std::string name = target + kTemporaryInfix + std::to_string(maker.pid);
  if (n > 1) name += "-" + std::to_string(n);
  if (!maker.node.empty()) name += kNodeMark + maker.node;
  if (!maker.node.empty() && maker.pid_namespace != 0)
    name += kNamespaceMark + std::to_string(maker.pid_namespace);
  return name + kTemporarySuffix;
}

bool ReadTemporaryName(const std::string& name, std::string* target, TemporaryMaker* maker) {
  if (!name.ends_with(kTemporarySuffix)) return false;
  const std::string_view rest(name.data(), name.size() - (sizeof kTemporarySuffix - 1));
  // A target may hold the node mark too: the name is read without a node when it does not read with
  // one.
  const std::size_t mark = rest.rfind(kNodeMark);
  *maker = TemporaryMaker{};
  if (mark != std::string_view::npos && ReadNode(rest.substr(mark + 1), maker) &&
      ReadTargetAndPid(name, rest.substr(0, mark), target, &maker->pid))
    return true;
  *maker = TemporaryMaker{};
  return ReadTargetAndPid(name, rest, target, &maker->pid);
}

bool IsTemporaryName(const std::string& name) {
  std::string target;
  TemporaryMaker maker;
  return ReadTemporaryName(name, &target, &maker);
}

bool MadeOnThisNode(const TemporaryMaker& maker) {
  const TemporaryMaker self = ProcessOnThisNode(0);
  return !self.node.empty() && maker.node == self.node && maker.pid_namespace == self.pid_namespace;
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
