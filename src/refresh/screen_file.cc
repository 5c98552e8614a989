#include "refresh/screen_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "file/file.h"

namespace talvorik::refresh {

namespace {

// The temporary name's parts after the screen's name, as talvorik's own
// runs name theirs, so that a refresh clears what a stopped run left.
const std::string kTemporaryInfix = ".talvorik-";
const std::string kTemporaryEnd = ".tmp";

// How many temporary names of one screen a refresh tries: leftovers of
// killed runs that had the same process id can hold the first ones.
constexpr int kMostTemporaryNames = 100;

// Only the permission bits of a replaced file are given to its successor.
constexpr mode_t kPermissionBits = 0777;
constexpr std::size_t kReadBlock = 64 * 1024;

// The failure of a write step on path for the errno value cause.
Failure WriteFailure(int cause, file::FileOp op, const std::string& path) {
  return FailureOf(file::ErrorNumber(cause, op, path), cause, path, FileAction::kWrite);
}

// Where the bytes of the screen path finally lie: the file a symbolic link
// leads to, or path itself.
std::string WhereScreenLies(const std::string& path) {
  struct stat link;
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// Writes all of bytes to fd; 0 or the errno value of the failed write.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// A device or FIFO: opened for writing and written, nothing renamed.
Failure WriteInPlace(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return WriteFailure(errno, file::FileOp::kCreate, path);
  int cause = WriteAll(fd, bytes);
  if (::close(fd) != 0 && cause == 0) cause = errno;
  return cause == 0 ? Failure{} : WriteFailure(cause, file::FileOp::kOther, path);
}

// Gives the new file the old one's permission bits, owner and group. The
// owner may be refused to an ordinary user; the group is then tried alone.
int KeepAttributes(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM)
    return errno;
  return ::fchmod(fd, old.st_mode & kPermissionBits) == 0 ? 0 : errno;
}

// A screen on its way: where its bytes finally lie, and its temporary file
// (none for a device or FIFO, written in place).
struct Pending {
  std::string target;
  std::string temporary;
};

// Creates the temporary file of pending->target under the first free
// temporary name, refusing what a create of the screen would refuse: a
// directory, or a file the user may not write. The open descriptor, or -1
// with errno set.
int CreateTemporary(Pending* pending, int pid) {
  struct stat old;
  if (::stat(pending->target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return errno = EISDIR, -1;
    if (::faccessat(AT_FDCWD, pending->target.c_str(), W_OK, AT_EACCESS) != 0) return -1;
  }
  for (int n = 1; n <= kMostTemporaryNames; ++n) {
    pending->temporary = TemporaryNameOf(pending->target, pid, n);
    const int fd = ::open(pending->temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes the bytes of one screen into a new temporary file, not yet
// flushed; 0 or the errno value of the failed step, the file removed.
int WriteTemporary(Pending* pending, int pid, std::string_view bytes) {
  const int fd = CreateTemporary(pending, pid);
  if (fd < 0) {
    pending->temporary.clear();
    return errno;
  }
  int cause = 0;
  struct stat old;
  if (::stat(pending->target.c_str(), &old) == 0) cause = KeepAttributes(fd, old);
  if (cause == 0) cause = WriteAll(fd, bytes);
  if (::close(fd) != 0 && cause == 0) cause = errno;
  if (cause != 0) ::unlink(pending->temporary.c_str());
  return cause;
}

// Flushes the file systems of the temporary files' directories to the
// disk, each once; 0 or the errno value of the failed call.
int FlushDirectories(const std::vector<Pending>& pending) {
  std::vector<std::string> flushed;
  for (const Pending& screen : pending) {
    if (screen.temporary.empty()) continue;
    const std::string directory = file::DirectoryPart(screen.temporary);
    if (std::find(flushed.begin(), flushed.end(), directory) != flushed.end()) continue;
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int cause = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (cause != 0) return cause;
    flushed.push_back(directory);
  }
  return 0;
}

void RemoveTemporaries(const std::vector<Pending>& pending, std::size_t from) {
  for (std::size_t i = from; i < pending.size(); ++i)
    if (!pending[i].temporary.empty()) ::unlink(pending[i].temporary.c_str());
}

}  // namespace

ScreenFileKind KindOfScreenFile(const std::string& path) {
  const file::PathAttributes attributes = file::QueryAttributes(path);
  if (!attributes.exists) return ScreenFileKind::kNone;
  if (attributes.is_directory) return ScreenFileKind::kDirectory;
  if (attributes.special != nullptr) return ScreenFileKind::kOther;
  return ScreenFileKind::kRegular;
}

Failure ReadScreenFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  file::File file;
  if (int error = file::OpenForReading(path, &file))
    return FailureOf(error, file.os_errno, path, FileAction::kRead);
  char block[kReadBlock];
  for (;;) {
    std::size_t count = 0;
    if (int error = file::ReadBytes(file, block, sizeof block, &count))
      return FailureOf(error, file.os_errno, path, FileAction::kRead);
    if (count == 0) break;
    bytes->append(block, count);
  }
  return Failure{};
}

std::string TemporaryNameOf(const std::string& screen, int pid, int n) {
  std::string name = screen + kTemporaryInfix + std::to_string(pid);
  if (n > 1) name += "-" + std::to_string(n);
  return name + kTemporaryEnd;
}

bool ReadTemporaryName(const std::string& path, std::string* screen, int* pid) {
  if (!path.ends_with(kTemporaryEnd)) return false;
  const std::size_t infix = path.rfind(kTemporaryInfix);
  if (infix == std::string::npos || infix == 0) return false;
  const std::size_t start = infix + kTemporaryInfix.size();
  std::string numbers = path.substr(start, path.size() - kTemporaryEnd.size() - start);
  // A second temporary of one screen in one run ends in "-n".
  if (const std::size_t dash = numbers.find('-'); dash != std::string::npos) {
    const std::string n = numbers.substr(dash + 1);
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) return false;
    numbers.resize(dash);
  }
  if (numbers.empty() || numbers.size() > 9 || numbers[0] == '0' ||
      numbers.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *screen = path.substr(0, infix);
  *pid = std::atoi(numbers.c_str());
  return true;
}

bool ProcessIsGone(int pid) {
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

Failure ReplaceScreenFiles(const std::vector<ScreenWrite>& screens,
                           std::size_t* replaced) {
  *replaced = 0;
  const int pid = static_cast<int>(::getpid());
  std::vector<Pending> pending;
  for (const ScreenWrite& screen : screens) {
    Pending next;
    if (KindOfScreenFile(screen.path) != ScreenFileKind::kOther) {
      next.target = WhereScreenLies(screen.path);
      if (int cause = WriteTemporary(&next, pid, screen.bytes)) {
        RemoveTemporaries(pending, 0);
        return WriteFailure(cause, file::FileOp::kCreate, screen.path);
      }
    }
    pending.push_back(next);
  }
  if (int cause = FlushDirectories(pending)) {
    RemoveTemporaries(pending, 0);
    return WriteFailure(cause, file::FileOp::kOther, screens.front().path);
  }
  for (std::size_t i = 0; i < screens.size(); ++i) {
    Failure failure;
    if (pending[i].temporary.empty())
      failure = WriteInPlace(screens[i].path, screens[i].bytes);
    else if (::rename(pending[i].temporary.c_str(), pending[i].target.c_str()) != 0)
      failure = WriteFailure(errno, file::FileOp::kCreate, screens[i].path);
    if (Failed(failure)) {
      RemoveTemporaries(pending, i);
      return failure;
    }
    ++*replaced;
  }
  return Failure{};
}

Failure RemoveLeftover(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return Failure{};
  const int cause = errno;
  return FailureOf(file::ErrorNumber(cause, file::FileOp::kOther, path), cause, path,
                   FileAction::kRemove);
}

}  // namespace talvorik::refresh
