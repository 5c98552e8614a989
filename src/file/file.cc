#include "file/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

namespace talvorik::file {

namespace {

// A name holding a NUL byte cannot be handed to the kernel without being
// silently shortened; such a name is one that cannot be opened.
constexpr int kUnopenableName = 3;

bool HoldsNul(const std::string& path) {
  return path.find('\0') != std::string::npos;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Lets go of the descriptor without a close that counts.
void Drop(File& file) {
  if (file.fd >= 0 && !file.borrowed) ::close(file.fd);
  file.fd = -1;
}

int OpenWith(const std::string& path, int flags, FileOp op, File* file) {
  Drop(*file);
  file->borrowed = false;
  file->path = path;
  file->os_errno = 0;
  if (HoldsNul(path)) {
    file->os_errno = EINVAL;
    return kUnopenableName;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    file->os_errno = errno;
    return ErrorNumber(file->os_errno, op, path);
  }
  file->fd = fd;
  return 0;
}

// A probe's answer: the error number that creating path would give for
// the errno value cause.
int ProbeFailure(int cause, const std::string& path, int* os_errno) {
  *os_errno = cause;
  return ErrorNumber(cause, FileOp::kCreate, path);
}

// Whether the effective user may do what mode asks of path.
bool MayAccess(const std::string& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// One write call, retried when a signal interrupts it before any byte is
// written; *written is what it stored. 0, or the error number of a failed
// call.
int WriteOnce(File& file, std::string_view bytes, std::size_t* written) {
  ssize_t n;
  do {
    n = ::write(file.fd, bytes.data(), bytes.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    file.os_errno = errno;
    return ErrorNumber(file.os_errno, FileOp::kOther, file.path);
  }
  *written = static_cast<std::size_t>(n);
  return 0;
}

// --- The bounded wait for a lock ---------------------------------------------

// The timer's signal only has to end the blocked flock call.
extern "C" void EndLockWait(int) {}

// Should the signal at the bound come before flock has begun to sleep, the
// timer rings again this much later.
constexpr std::chrono::milliseconds kRingAgain{100};

// What a wait changes in the process and puts back when it ends; each flag
// tells that its change took effect.
struct LockWaitAlarm {
  bool action_set = false;
  struct sigaction previous_action {};
  bool mask_set = false;
  sigset_t previous_mask{};
  bool timer_made = false;
  timer_t timer{};
};

struct timespec TimespecOf(std::chrono::milliseconds span) {
  struct timespec value {};
  value.tv_sec = static_cast<time_t>(span.count() / 1000);
  value.tv_nsec = static_cast<long>(span.count() % 1000) * 1000000L;
  return value;
}

// 0, or the errno value of a failed call. Signals retry the call.
int TryLockExclusive(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

// Sets up SIGALRM to end a blocked call, without restarting it, and arms a
// timer of the monotonic clock that raises it after bound and every
// kRingAgain after that. 0, or the errno value of the first failed call;
// what took effect is recorded in alarm for StopLockWaitAlarm.
int StartLockWaitAlarm(std::chrono::milliseconds bound, LockWaitAlarm* alarm) {
  struct sigaction action {};
  action.sa_handler = EndLockWait;
  action.sa_flags = 0;  // no SA_RESTART: the signal must end the flock call
  sigset_t alarm_only;
  if (::sigemptyset(&action.sa_mask) != 0 || ::sigemptyset(&alarm_only) != 0 ||
      ::sigaddset(&alarm_only, SIGALRM) != 0)
    return errno;
  if (::sigaction(SIGALRM, &action, &alarm->previous_action) != 0) return errno;
  alarm->action_set = true;
  // A run started with SIGALRM blocked would otherwise wait without end.
  if (::sigprocmask(SIG_UNBLOCK, &alarm_only, &alarm->previous_mask) != 0)
    return errno;
  alarm->mask_set = true;
  struct sigevent event {};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGALRM;
  if (::timer_create(CLOCK_MONOTONIC, &event, &alarm->timer) != 0) return errno;
  alarm->timer_made = true;
  struct itimerspec rings {};
  rings.it_value = TimespecOf(bound);
  rings.it_interval = TimespecOf(kRingAgain);
  if (::timer_settime(alarm->timer, 0, &rings, nullptr) != 0) return errno;
  return 0;
}

// Undoes what StartLockWaitAlarm did: the timer goes first, so that no
// signal of it can meet the restored mask or action. 0, or the errno value
// of the first failed call.
int StopLockWaitAlarm(const LockWaitAlarm& alarm) {
  int cause = 0;
  auto note = [&cause](bool failed) {
    if (failed && cause == 0) cause = errno;
  };
  if (alarm.timer_made) note(::timer_delete(alarm.timer) != 0);
  if (alarm.mask_set)
    note(::sigprocmask(SIG_SETMASK, &alarm.previous_mask, nullptr) != 0);
  if (alarm.action_set)
    note(::sigaction(SIGALRM, &alarm.previous_action, nullptr) != 0);
  return cause;
}

// Sleeps in flock until the lock is free or bound has passed. 0 once the
// lock is held, ETIMEDOUT past the bound, or the errno value of a failed
// call.
int WaitForLock(int fd, std::chrono::milliseconds bound) {
  // The timer counts on the same monotonic clock from a moment later, so
  // when it rings the deadline has passed.
  const auto deadline = std::chrono::steady_clock::now() + bound;
  LockWaitAlarm alarm;
  int cause = StartLockWaitAlarm(bound, &alarm);
  bool held = false;
  while (cause == 0 && !held) {
    if (::flock(fd, LOCK_EX) == 0)
      held = true;
    else if (errno != EINTR)
      cause = errno;
    else if (std::chrono::steady_clock::now() >= deadline)
      cause = ETIMEDOUT;
  }
  const int stopped = StopLockWaitAlarm(alarm);
  return cause != 0 ? cause : stopped;
}

// The text of the file at path, empty when it cannot be read whole.
std::string WholeText(const std::string& path) {
  File file;
  std::string text;
  if (OpenForReading(path, &file) != 0) return text;
  char buffer[4096];
  std::size_t count = 0;
  do {
    if (ReadBytes(file, buffer, sizeof buffer, &count) != 0) {
      text.clear();
      break;
    }
    text.append(buffer, count);
  } while (count > 0);
  return text;  // only read: the file releases itself
}

// The process that /proc/locks names as the holder of the open file's
// exclusive lock; 0 when it cannot tell.
int LockHolderOf(const File& file) {
  struct stat info;
  if (::fstat(file.fd, &info) != 0) return 0;
  return LockHolderIn(WholeText("/proc/locks"), major(info.st_dev), minor(info.st_dev),
                      static_cast<unsigned long>(info.st_ino));
}

}  // namespace

std::string DirectoryPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string CutFileName(std::string name) {
  if (name.size() > kFileNameLimit) name.resize(kFileNameLimit);
  return name;
}

int ErrorNumber(int errno_value, FileOp op, const std::string& path) {
  switch (errno_value) {
    case ENOENT:
      if (op == FileOp::kRead || op == FileOp::kAppend)
        return IsDirectory(DirectoryPart(path)) ? 2 : 3;
      return 3;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
      return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kShortWrite;
    case EROFS:
      return 150;
    case ENXIO:
    case ENODEV:
      return 152;
    default:
      return 162;
  }
}

int OpenForReading(const std::string& path, File* file) {
  int result = OpenWith(path, O_RDONLY, FileOp::kRead, file);
  if (result != 0) return result;
  // A directory opens for reading on POSIX; the system cannot read it as a
  // text file, so it is refused here as access denied.
  struct stat info;
  if (::fstat(file->fd, &info) != 0) {
    const int cause = errno;
    int error = ErrorNumber(cause, FileOp::kOther, path);
    Drop(*file);
    file->os_errno = cause;
    return error;
  }
  if (S_ISDIR(info.st_mode)) {
    Drop(*file);
    file->os_errno = EISDIR;
    return ErrorNumber(EISDIR, FileOp::kRead, path);
  }
  return 0;
}

int CreateOrReplace(const std::string& path, File* file) {
  return OpenWith(path, O_WRONLY | O_CREAT | O_TRUNC, FileOp::kCreate, file);
}

int OpenForAppending(const std::string& path, File* file) {
  return OpenWith(path, O_WRONLY | O_APPEND, FileOp::kAppend, file);
}

int OpenDirectory(const std::string& path, File* file) {
  return OpenWith(path, O_RDONLY | O_DIRECTORY, FileOp::kOther, file);
}

int MakeDirectory(const std::string& path, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(path)) {
    *os_errno = EINVAL;
    return kUnopenableName;
  }
  if (::mkdir(path.c_str(), 0777) == 0) return 0;
  *os_errno = errno;
  if (*os_errno == EEXIST) {
    if (IsDirectory(path)) {
      *os_errno = 0;
      return 0;
    }
    *os_errno = ENOTDIR;
  }
  return ErrorNumber(*os_errno, FileOp::kCreate, path);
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
    Drop(*this);
    fd = other.fd;
    path = std::move(other.path);
    os_errno = other.os_errno;
    borrowed = other.borrowed;
    other.fd = -1;
  }
  return *this;
}

File::~File() { Drop(*this); }

namespace {

File Borrowed(int fd, const char* name) {
  File file;
  file.fd = fd;
  file.path = name;
  file.borrowed = true;
  return file;
}

}  // namespace

File StandardOutput() { return Borrowed(STDOUT_FILENO, "standard output"); }

File StandardError() { return Borrowed(STDERR_FILENO, "standard error"); }

stop::Failure FailureOf(int error_number, stop::CodeLocation where,
                        const File& file) {
  if (error_number == 0) return stop::NoFailure();
  return stop::Failure{error_number, where, file.os_errno, file.path};
}

bool DescriptorsLeft(const File& open_file, int count) {
  std::vector<int> probes;
  while (static_cast<int>(probes.size()) < count) {
    const int fd = ::fcntl(open_file.fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) break;
    probes.push_back(fd);
  }
  const bool left = static_cast<int>(probes.size()) == count;
  for (int fd : probes) ::close(fd);
  return left;
}

int LockExclusive(File& file, std::chrono::milliseconds bound) {
  int cause = TryLockExclusive(file.fd);
  if (cause == EWOULDBLOCK)
    cause = bound.count() > 0 ? WaitForLock(file.fd, bound) : ETIMEDOUT;
  if (cause != 0) {
    file.os_errno = cause;
    return ErrorNumber(cause, FileOp::kOther, file.path);
  }
  return 0;
}

int FindLockHolder(File& file, LockHolder* holder) {
  *holder = LockHolder{};
  int result;
  do {
    result = ::flock(file.fd, LOCK_SH | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    // Free: let go of the test's own lock at once.
    if (::flock(file.fd, LOCK_UN) == 0) return 0;
  } else if (errno == EWOULDBLOCK) {
    holder->held = true;
    holder->pid = LockHolderOf(file);
    return 0;
  }
  file.os_errno = errno;
  return ErrorNumber(file.os_errno, FileOp::kOther, file.path);
}

int LockHolderIn(const std::string& proc_locks, unsigned device_major,
                 unsigned device_minor, unsigned long inode) {
  // The kernel names a file as "%02x:%02x:%lu": device major and minor in
  // hexadecimal, then the inode number.
  char file_name[64];
  std::snprintf(file_name, sizeof file_name, "%02x:%02x:%lu", device_major,
                device_minor, inode);
  std::istringstream lines(proc_locks);
  std::string line;
  while (std::getline(lines, line)) {
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10954078 0 EOF"; a process
    // waiting for that lock follows as "1: -> FLOCK ...".
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, name;
    fields >> number >> kind >> mode >> access >> pid >> name;
    if (kind != "FLOCK" || access != "WRITE" || name != file_name) continue;
    int value = 0;
    for (char digit : pid) {
      if (digit < '0' || digit > '9' || value > 99999999) return 0;
      value = value * 10 + (digit - '0');
    }
    return value;
  }
  return 0;
}

int ReadBytes(File& file, char* buffer, std::size_t size, std::size_t* count) {
  ssize_t n;
  do {
    n = ::read(file.fd, buffer, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    *count = 0;
    file.os_errno = errno;
    return ErrorNumber(file.os_errno, FileOp::kOther, file.path);
  }
  *count = static_cast<std::size_t>(n);
  return 0;
}

int WriteBytes(File& file, std::string_view bytes) {
  if (bytes.empty()) return 0;
  std::size_t written = 0;
  if (int error = WriteOnce(file, bytes, &written)) return error;
  if (written < bytes.size()) {
    file.os_errno = ENOSPC;
    return kShortWrite;
  }
  return 0;
}

int WriteAllBytes(File& file, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    if (int error = WriteOnce(file, bytes, &written)) return error;
    if (written == 0) {
      file.os_errno = ENOSPC;
      return kShortWrite;
    }
    bytes.remove_prefix(written);
  }
  return 0;
}

int CloseFile(File& file) {
  int fd = file.fd;
  file.fd = -1;
  if (fd < 0 || file.borrowed) return 0;
  // Linux releases the descriptor even when close reports an error, so it
  // is never retried.
  if (::close(fd) != 0) {
    file.os_errno = errno;
    return ErrorNumber(file.os_errno, FileOp::kOther, file.path);
  }
  return 0;
}

PathAttributes QueryAttributes(const std::string& path) {
  PathAttributes attributes;
  if (HoldsNul(path)) return attributes;
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return attributes;
  attributes.exists = true;
  attributes.is_directory = S_ISDIR(info.st_mode);
  if (S_ISFIFO(info.st_mode)) attributes.special = "a FIFO (named pipe)";
  if (S_ISCHR(info.st_mode)) attributes.special = "a character device";
  if (S_ISBLK(info.st_mode)) attributes.special = "a block device";
  if (S_ISSOCK(info.st_mode)) attributes.special = "a socket";
  return attributes;
}

int ProbeCreateIn(const std::string& directory, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(directory)) {
    *os_errno = EINVAL;
    return kUnopenableName;
  }
  struct stat info;
  if (::stat(directory.c_str(), &info) != 0)
    return ProbeFailure(errno, directory, os_errno);
  if (!S_ISDIR(info.st_mode)) return ProbeFailure(ENOTDIR, directory, os_errno);
  if (!MayAccess(directory, W_OK | X_OK))
    return ProbeFailure(errno, directory, os_errno);
  return 0;
}

int ProbeCreate(const std::string& path, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(path)) {
    *os_errno = EINVAL;
    return kUnopenableName;
  }
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return ProbeFailure(EISDIR, path, os_errno);
    if (!MayAccess(path, W_OK)) return ProbeFailure(errno, path, os_errno);
    return 0;
  }
  if (errno != ENOENT) return ProbeFailure(errno, path, os_errno);
  return ProbeCreateIn(DirectoryPart(path), os_errno);
}

}  // namespace talvorik::file
