// The file layer over POSIX: its calls and errno values, the mapping of
// errno to the error number, and a file written whole through the chain of
// symbolic links at its name, its temporary made with O_EXCL, the replaced
// file's permission bits, owner and group handed on with fchmod and fchown.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "file/file.h"
#include "file/replacement.h"
#include "stop/temporary_files.h"

namespace talvorik::file {

// What File and Stream keep private, for this side's calls.
struct Descriptor {
  static int Of(const File& file) { return file.descriptor_; }
  static int Of(Stream stream) { return stream.descriptor_; }
  static int Take(File* file) { return std::exchange(file->descriptor_, -1); }
  static void Hold(File* file, int fd) { file->descriptor_ = fd; }
  static Stream StreamOf(int fd) { return Stream(fd); }
};

namespace {

// How many symbolic links are followed from a name, as the kernel does.
constexpr int kMostLinks = 40;

// Only the permission bits of a replaced file are given to its successor.
constexpr unsigned kPermissionBits = 0777;

// The terminal's sequences: cursor to the top left, erase the whole screen.
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// The status of a call on path that failed with errno value code.
Status FailedWith(int code, FileOp op, const std::string& path) {
  return Status{ErrorNumber(code, op, path), code};
}

// The status of a call on an open file that failed with code.
Status FailedWith(int code) { return FailedWith(code, FileOp::kOther, std::string()); }

// A name that holds a NUL byte: one that cannot be opened.
Status RefusedName() { return Status{kPathNotFound, EINVAL}; }

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Opens path with flags into *file, letting go of what it held first.
Status OpenWith(const std::string& path, int flags, FileOp op, File* file) {
  *file = File();
  if (HoldsNul(path)) return RefusedName();
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return FailedWith(errno, op, path);
  Descriptor::Hold(file, fd);
  return Status{};
}

// Whether the effective user may do what mode asks of path.
bool MayAccess(const std::string& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// One write call, retried when a signal interrupts it before any byte is
// written; *written is what it stored.
Status WriteOnce(int fd, std::string_view bytes, std::size_t* written) {
  ssize_t n;
  do {
    n = ::write(fd, bytes.data(), bytes.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) return FailedWith(errno);
  *written = static_cast<std::size_t>(n);
  return Status{};
}

Status WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    if (Status status = WriteOnce(fd, bytes, &written); !status.ok()) return status;
    if (written == 0) return Status{kShortWrite, ENOSPC};
    bytes.remove_prefix(written);
  }
  return Status{};
}

// The target of a link read at link_path: an absolute one as it stands, a
// relative one from the directory that holds the link.
std::string FollowLink(const std::string& link_path, const std::string& link) {
  if (link.starts_with('/')) return link;
  const std::size_t slash = link_path.rfind('/');
  if (slash == std::string::npos) return link;
  return link_path.substr(0, slash + 1) + link;
}

// Reads the symbolic link at path into *link; 0 or the errno value.
int ReadLink(const std::string& path, std::string* link) {
  char buffer[PATH_MAX];
  const ssize_t size = ::readlink(path.c_str(), buffer, sizeof buffer);
  if (size < 0) return errno;
  if (static_cast<std::size_t>(size) >= sizeof buffer) return ENAMETOOLONG;
  link->assign(buffer, static_cast<std::size_t>(size));
  return 0;
}

// Follows the links at replacement->name to the name a rename replaces
// and notes what stands there. 0, or the errno value that creating name
// would meet: EISDIR for a directory.
int ResolveTarget(Replacement* replacement) {
  std::string target = replacement->name;
  for (int links = 0;; ++links) {
    struct stat info;
    if (::lstat(target.c_str(), &info) != 0) {
      // Nothing there yet: the rename makes the name (or the end of a
      // dangling link); a missing directory shows at the create.
      if (errno != ENOENT) return errno;
      replacement->target = target;
      return 0;
    }
    if (S_ISLNK(info.st_mode)) {
      if (links == kMostLinks) return ELOOP;
      std::string link;
      if (int cause = ReadLink(target, &link); cause != 0) return cause;
      target = FollowLink(target, link);
      continue;
    }
    if (S_ISDIR(info.st_mode)) return EISDIR;
    replacement->target = target;
    if (!S_ISREG(info.st_mode)) {
      replacement->in_place = true;
      return 0;
    }
    replacement->replaces = true;
    replacement->mode = info.st_mode & kPermissionBits;
    replacement->owner = info.st_uid;
    replacement->group = info.st_gid;
    return 0;
  }
}

// Starts *replacement afresh for name and notes what its rename replaces;
// 0, or the errno value that creating name would meet. An existing file
// must be one that the effective user may write.
int PlanReplacement(const std::string& name, Replacement* replacement) {
  *replacement = Replacement();
  replacement->name = name;
  if (int cause = ResolveTarget(replacement); cause != 0) return cause;
  if (replacement->replaces && !MayAccess(replacement->target, W_OK)) return errno;
  return 0;
}

// Asked once: a run makes one call for all its files, so that its cost does
// not grow with them. A process that forks and writes in the child would
// name the parent; the exclusive create then moves it to the next free name.
int ProcessId() {
  static const int pid = static_cast<int>(::getpid());
  return pid;
}

// This node, asked once before main, so that no run makes the calls: the
// host name and the PID namespace, without which no node is told.
const TemporaryMaker this_node = [] {
  char host[256] = {};
  struct stat pid_namespace;
  if (::gethostname(host, sizeof host - 1) != 0 || ::stat("/proc/self/ns/pid", &pid_namespace) != 0)
    return TemporaryMaker{};
  return TemporaryMaker{0, NodeName(host), pid_namespace.st_ino};
}();

// Creates the first free temporary name of the target, noted in the
// registry before it exists when noted is set. 0 or the errno value.
int CreateTemporary(Replacement* replacement, File* file, bool noted) {
  for (int n = 1; n <= kMostTemporaryNames; ++n) {
    const std::string temporary =
        TemporaryName(replacement->target, ProcessOnThisNode(ProcessId()), n);
    // Screens whose names are cut to one each keep a temporary of their own.
    if (noted && stop::IsTemporaryFileNoted(temporary)) continue;
    if (noted && !stop::NoteTemporaryFile(temporary)) return ENAMETOOLONG;
    int fd;
    do {
      fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      replacement->temporary = temporary;
      Descriptor::Hold(file, fd);
      return 0;
    }
    const int cause = errno;
    stop::ForgetTemporaryFile(temporary);
    if (cause != EEXIST) return cause;
  }
  return EEXIST;
}

Status Start(const std::string& name, Replacement* replacement, File* file, bool noted) {
  *replacement = Replacement();
  replacement->name = name;
  *file = File();
  // A name the system cannot be given fails as a plain create does.
  if (HoldsNul(name)) return RefusedName();
  if (int cause = PlanReplacement(name, replacement); cause != 0)
    return FailedWith(cause, FileOp::kCreate, name);
  if (replacement->in_place) return CreateOrReplace(name, file);
  if (int cause = CreateTemporary(replacement, file, noted); cause != 0)
    return FailedWith(cause, FileOp::kCreate, name);
  return Status{};
}

// Gives the temporary the replaced file's owner and group where the run
// may set them (the group alone where it may not give the owner; a run
// that may set neither keeps its own), and its permission bits.
Status HandOnReplaced(File& file, const Replacement& replacement) {
  if (!replacement.replaces) return Status{};
  const int fd = Descriptor::Of(file);
  if (::fchown(fd, replacement.owner, replacement.group) != 0) {
    [[maybe_unused]] const int group_only = ::fchown(fd, static_cast<uid_t>(-1), replacement.group);
  }
  if (::fchmod(fd, replacement.mode) != 0) return FailedWith(errno);
  return Status{};
}

}  // namespace

const char kDirectorySeparator = '/';

File::~File() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

Stream StandardOutput() { return Descriptor::StreamOf(STDOUT_FILENO); }

Stream StandardError() { return Descriptor::StreamOf(STDERR_FILENO); }

std::string SystemReason(int os_errno) { return std::strerror(os_errno); }

std::string DirectoryPrefix(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string DirectoryPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int ErrorNumber(int errno_value, FileOp op, const std::string& path) {
  switch (errno_value) {
    case ENOENT:
      if (op == FileOp::kRead || op == FileOp::kAppend)
        return IsDirectory(DirectoryPart(path)) ? kFileNotFound : kPathNotFound;
      return kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kShortWrite;
    case EROFS:
      return kWriteProtected;
    case ENXIO:
    case ENODEV:
      return kDriveNotReady;
    default:
      return kGeneralFailure;
  }
}

Status OpenForReading(const std::string& path, File* file) {
  if (Status status = OpenWith(path, O_RDONLY, FileOp::kRead, file); !status.ok()) return status;
  // A directory opens for reading on POSIX; the system cannot read it as a
  // text file, so it is refused here as access denied.
  struct stat info;
  if (::fstat(Descriptor::Of(*file), &info) != 0) {
    const Status status = FailedWith(errno);
    *file = File();
    return status;
  }
  if (S_ISDIR(info.st_mode)) {
    *file = File();
    return FailedWith(EISDIR, FileOp::kRead, path);
  }
  return Status{};
}

Status CreateOrReplace(const std::string& path, File* file) {
  return OpenWith(path, O_WRONLY | O_CREAT | O_TRUNC, FileOp::kCreate, file);
}

Status OpenForAppending(const std::string& path, File* file) {
  return OpenWith(path, O_WRONLY | O_APPEND, FileOp::kAppend, file);
}

Status MakeDirectory(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  if (::mkdir(path.c_str(), 0777) == 0) return Status{};
  int cause = errno;
  if (cause == EEXIST) {
    if (IsDirectory(path)) return Status{};
    cause = ENOTDIR;
  }
  return FailedWith(cause, FileOp::kCreate, path);
}

Status ReadBytes(File& file, char* buffer, std::size_t size, std::size_t* count) {
  *count = 0;
  ssize_t n;
  do {
    n = ::read(Descriptor::Of(file), buffer, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return FailedWith(errno);
  *count = static_cast<std::size_t>(n);
  return Status{};
}

Status WriteBytes(File& file, std::string_view bytes) {
  if (bytes.empty()) return Status{};
  std::size_t written = 0;
  if (Status status = WriteOnce(Descriptor::Of(file), bytes, &written); !status.ok()) return status;
  if (written < bytes.size()) return Status{kShortWrite, ENOSPC};
  return Status{};
}

Status WriteAllBytes(File& file, std::string_view bytes) {
  return WriteAll(Descriptor::Of(file), bytes);
}

Status WriteAllBytes(Stream stream, std::string_view bytes) {
  return WriteAll(Descriptor::Of(stream), bytes);
}

Status CloseFile(File& file) {
  const int fd = Descriptor::Take(&file);
  // Linux releases the descriptor even when close reports an error, so it
  // is never retried.
  if (fd >= 0 && ::close(fd) != 0) return FailedWith(errno);
  return Status{};
}

Status FlushFile(File& file) {
  int result;
  do {
    result = ::fdatasync(Descriptor::Of(file));
  } while (result != 0 && errno == EINTR);
  if (result != 0) return FailedWith(errno);
  return Status{};
}

Status RenameFile(const std::string& from, const std::string& to) {
  if (HoldsNul(from) || HoldsNul(to)) return RefusedName();
  if (::rename(from.c_str(), to.c_str()) != 0) return FailedWith(errno, FileOp::kCreate, to);
  return Status{};
}

Status PutTemporaryAtTarget(const std::string& temporary, const std::string& target) {
  return RenameFile(temporary, target);
}

Status RemoveFile(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    return FailedWith(errno, FileOp::kOther, path);
  return Status{};
}

Status FlushFileSystem(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  File directory;
  Descriptor::Hold(&directory, ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  int result = -1;
  if (directory.is_open()) {
    do {
      result = ::syncfs(Descriptor::Of(directory));
    } while (result != 0 && errno == EINTR);
  }
  // The directory is let go of after errno is read.
  if (result != 0) return FailedWith(errno, FileOp::kOther, path);
  return Status{};
}

Status FlushDirectory(const std::string& path) {
  File directory;
  if (Status status = OpenWith(path, O_RDONLY | O_DIRECTORY, FileOp::kRead, &directory);
      !status.ok())
    return status;
  int result;
  do {
    result = ::fsync(Descriptor::Of(directory));
  } while (result != 0 && errno == EINTR);
  if (result != 0) return FailedWith(errno, FileOp::kOther, path);
  return Status{};
}

Status ListDirectory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  // The system would list the directory the part before the NUL names.
  if (HoldsNul(path)) return RefusedName();
  DIR* directory = ::opendir(path.c_str());
  if (directory == nullptr) return FailedWith(errno, FileOp::kRead, path);
  for (;;) {
    errno = 0;
    const struct dirent* entry = ::readdir(directory);
    if (entry == nullptr) break;
    const std::string_view entry_name = entry->d_name;
    if (entry_name != "." && entry_name != "..") names->emplace_back(entry_name);
  }
  const int read_errno = errno;
  ::closedir(directory);
  if (read_errno != 0) return FailedWith(read_errno, FileOp::kRead, path);
  return Status{};
}

Status ProbeCreateIn(const std::string& directory) {
  if (HoldsNul(directory)) return RefusedName();
  const auto refused = [&](int cause) { return FailedWith(cause, FileOp::kCreate, directory); };
  struct stat info;
  if (::stat(directory.c_str(), &info) != 0) return refused(errno);
  if (!S_ISDIR(info.st_mode)) return refused(ENOTDIR);
  if (!MayAccess(directory, W_OK | X_OK)) return refused(errno);
  return Status{};
}

Status ProbeCreate(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  const auto refused = [&](int cause) { return FailedWith(cause, FileOp::kCreate, path); };
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return refused(EISDIR);
    if (!MayAccess(path, W_OK)) return refused(errno);
    return Status{};
  }
  if (errno != ENOENT) return refused(errno);
  return ProbeCreateIn(DirectoryPart(path));
}

PathAttributes QueryAttributes(const std::string& path) {
  PathAttributes attributes;
  if (HoldsNul(path)) return attributes;
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return attributes;
  attributes.exists = true;
  attributes.is_directory = S_ISDIR(info.st_mode);
  attributes.mode = info.st_mode & 07777U;
  attributes.owner = info.st_uid;
  attributes.group = info.st_gid;
  attributes.modified = info.st_mtime;
  if (S_ISFIFO(info.st_mode)) attributes.special = "a FIFO (named pipe)";
  if (S_ISCHR(info.st_mode)) attributes.special = "a character device";
  if (S_ISBLK(info.st_mode)) attributes.special = "a block device";
  if (S_ISSOCK(info.st_mode)) attributes.special = "a socket";
  return attributes;
}

char** ArgumentsAsNames(int, char** argv) { return argv; }

void ShowOnClearedScreen(std::string_view text) {
  std::string shown(text);
  // One write, so that nothing else lands between the clear and the text.
  if (::isatty(STDERR_FILENO)) shown.insert(0, kClearScreen);
  (void)WriteAllBytes(StandardError(), shown);
}

Status StartReplacement(const std::string& name, Replacement* replacement, File* file) {
  return Start(name, replacement, file, true);
}

Status StartUnnotedReplacement(const std::string& name, Replacement* replacement, File* file) {
  return Start(name, replacement, file, false);
}

Status FlushReplacement(File& file, const Replacement& replacement) {
  if (replacement.in_place) return Status{};
  if (Status status = HandOnReplaced(file, replacement); !status.ok()) return status;
  return FlushFile(file);
}

Status SettleReplacement(File& file, const Replacement& replacement) {
  if (replacement.in_place) return Status{};
  return HandOnReplaced(file, replacement);
}

Status ProbeReplacement(const std::string& name) {
  if (HoldsNul(name)) return RefusedName();
  Replacement replacement;
  if (int cause = PlanReplacement(name, &replacement); cause != 0)
    return FailedWith(cause, FileOp::kCreate, name);
  if (replacement.in_place) return ProbeCreate(name);
  return ProbeCreateIn(DirectoryPart(replacement.target));
}

TemporaryMaker ProcessOnThisNode(int pid) {
  return TemporaryMaker{pid, this_node.node, this_node.pid_namespace};
}

bool TemporaryMakerGone(const TemporaryMaker& maker) {
  return MadeOnThisNode(maker) && ::kill(static_cast<pid_t>(maker.pid), 0) != 0 && errno == ESRCH;
}

}  // namespace talvorik::file
