// The file layer over POSIX: errno values, and a file written whole through the symbolic links at
// its name.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file/file.h"
#include "file/replacement.h"

namespace talvorik::file {

namespace {

constexpr int kMostLinks = 40;              // symbolic links followed from a name, as the kernel
constexpr unsigned kPermissionBits = 0777;  // what a replaced file hands on of its mode
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";  // cursor top left, erase all

// Makes call again while a signal interrupts it before it did anything.
template <typename Call>
auto Retried(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }
Status RefusedName() { return Status{kPathNotFound, EINVAL}; }
Status FailedWith(int code, FileOp op = FileOp::kOther, const std::string& path = "") {
  return Status{ErrorNumber(code, op, path), code};
}

// Opens path with flags into *file, letting go of what it held first.
Status OpenWith(const std::string& path, int flags, FileOp op, File* file) {
  *file = File();
  if (HoldsNul(path)) return RefusedName();
  const int fd = Retried([&] { return ::open(path.c_str(), flags | O_CLOEXEC, 0666); });
  if (fd < 0) return FailedWith(errno, op, path);
  *file = File(fd);
  return Status{};
}

// Whether the effective user may do what mode asks of path.
bool MayAccess(const std::string& path, int mode) {
  // AT_EACCESS asks for the effective user; by default faccessat checks the real one, which
  // differs in a set-user-ID program. On refusal errno is left for the caller to pass on.
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// Opens the directory path and flushes it with sync (syncfs or fsync).
Status SyncDirectory(const std::string& path, FileOp op, int (*sync)(int)) {
  File directory;
  if (Status status = OpenWith(path, O_RDONLY | O_DIRECTORY, op, &directory); !status.ok())
    return status;
  if (Retried([&] { return sync(directory.descriptor()); }) != 0)
    return FailedWith(errno, FileOp::kOther, path);
  return Status{};
}

// Reads the symbolic link at path into *link, made relative to where path stands; 0 or errno.
int FollowLink(const std::string& path, std::string* link) {
  char buffer[PATH_MAX];
  const ssize_t size = ::readlink(path.c_str(), buffer, sizeof buffer);
  if (size < 0) return errno;
  if (static_cast<std::size_t>(size) >= sizeof buffer) return ENAMETOOLONG;
  link->assign(buffer, static_cast<std::size_t>(size));
  if (!link->starts_with('/')) link->insert(0, DirectoryPrefix(path));
  return 0;
}

// Follows the links at replacement->name to the name a rename replaces and notes what stands there;
// 0, or the errno value that creating name would meet (EISDIR for a directory).
int ResolveTarget(Replacement* replacement) {
  std::string target = replacement->name;
  for (int links = 0;; ++links) {
    struct stat info;
    if (::lstat(target.c_str(), &info) != 0) {
      // Nothing there yet: a missing directory shows at the create.
      const int cause = errno;
      replacement->target = target;
      return cause == ENOENT ? 0 : cause;
    }
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISLNK(info.st_mode)) {
      replacement->target = target;
      replacement->in_place = !S_ISREG(info.st_mode);
      replacement->replaces = !replacement->in_place;
      replacement->mode = info.st_mode & kPermissionBits;
      replacement->owner = info.st_uid;
      replacement->group = info.st_gid;
      return 0;
    }
    if (links == kMostLinks) return ELOOP;
    std::string link;
    if (int cause = FollowLink(target, &link); cause != 0) return cause;
    target = link;
  }
}

// This node, asked once before main, so that no run makes the calls: the host name and the PID
// namespace, without which no node is told.
const TemporaryMaker this_node = [] {
  char host[256] = {};
  struct stat pid_namespace;
  if (::gethostname(host, sizeof host - 1) != 0 || ::stat("/proc/self/ns/pid", &pid_namespace) != 0)
    return TemporaryMaker{};
  return TemporaryMaker{0, NodeName(host), pid_namespace.st_ino};
}();

}  // namespace

const char kDirectorySeparator = '/';
const std::string_view kDirectorySeparators = "/";
const bool kNamesHaveDrives = false;
const int kDiskFullCode = ENOSPC;
const int kExistsCode = EEXIST;
const int kNameTooLongCode = ENAMETOOLONG;

Stream StandardOutput() { return Stream{STDOUT_FILENO}; }
Stream StandardError() { return Stream{STDERR_FILENO}; }
std::string SystemReason(int os_errno) { return std::strerror(os_errno); }
int ProcessId() { return static_cast<int>(::getpid()); }
char** ArgumentsAsNames(int, char** argv) { return argv; }

int ErrorNumber(int errno_value, FileOp op, const std::string& path) {
  if (errno_value == ENOENT && (op == FileOp::kRead || op == FileOp::kAppend))
    return QueryAttributes(DirectoryPart(path)).is_directory ? kFileNotFound : kPathNotFound;
  static constexpr struct {
    int code;
    int number;
  } kNumbers[] = {
      {ENOENT, kPathNotFound}, {ENOTDIR, kPathNotFound},    {ENAMETOOLONG, kPathNotFound},
      {ELOOP, kPathNotFound},  {EMFILE, kTooManyOpenFiles}, {ENFILE, kTooManyOpenFiles},
      {EACCES, kAccessDenied}, {EPERM, kAccessDenied},      {EISDIR, kAccessDenied},
      {EBUSY, kAccessDenied},  {ETXTBSY, kAccessDenied},    {ENOSPC, kShortWrite},
      {EDQUOT, kShortWrite},   {EFBIG, kShortWrite},        {EROFS, kWriteProtected},
      {ENXIO, kDriveNotReady}, {ENODEV, kDriveNotReady},
  };
  for (const auto& [code, number] : kNumbers)
    if (code == errno_value) return number;
  return kGeneralFailure;
}

Status OpenForReading(const std::string& path, File* file) {
  if (Status status = OpenWith(path, O_RDONLY, FileOp::kRead, file); !status.ok()) return status;
  // A directory opens for reading on POSIX, but is no text: access denied.
  struct stat info;
  Status status;
  if (::fstat(file->descriptor(), &info) != 0)
    status = FailedWith(errno);
  else if (S_ISDIR(info.st_mode))
    status = FailedWith(EISDIR, FileOp::kRead, path);
  if (!status.ok()) *file = File();
  return status;
}

Status CreateOrReplace(const std::string& path, File* file) {
  return OpenWith(path, O_WRONLY | O_CREAT | O_TRUNC, FileOp::kCreate, file);
}
Status CreateNew(const std::string& path, File* file) {
  return OpenWith(path, O_WRONLY | O_CREAT | O_EXCL, FileOp::kCreate, file);
}
Status OpenForAppending(const std::string& path, File* file) {
  return OpenWith(path, O_WRONLY | O_APPEND, FileOp::kAppend, file);
}

Status MakeDirectory(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  if (::mkdir(path.c_str(), 0777) == 0) return Status{};
  if (errno != EEXIST) return FailedWith(errno, FileOp::kCreate, path);
  return QueryAttributes(path).is_directory ? Status{} : FailedWith(ENOTDIR, FileOp::kCreate);
}

Status ReadBytes(File& file, char* buffer, std::size_t size, std::size_t* count) {
  const ssize_t n = Retried([&] { return ::read(file.descriptor(), buffer, size); });
  *count = n < 0 ? 0 : static_cast<std::size_t>(n);
  return n < 0 ? FailedWith(errno) : Status{};
}

Status WriteOnce(int descriptor, std::string_view bytes, std::size_t* written) {
  const ssize_t n = Retried([&] { return ::write(descriptor, bytes.data(), bytes.size()); });
  *written = n < 0 ? 0 : static_cast<std::size_t>(n);
  return n < 0 ? FailedWith(errno) : Status{};
}

Status CloseFile(File& file) {
  const int fd = file.Release();
  // Linux releases the descriptor even when close fails: never retried.
  if (fd >= 0 && ::close(fd) != 0) return FailedWith(errno);
  return Status{};
}

Status RemoveFile(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return FailedWith(errno);
  return Status{};
}

Status FlushFileSystem(const std::string& path) {
  return SyncDirectory(path, FileOp::kOther, ::syncfs);
}
Status FlushDirectory(const std::string& path) {
  return SyncDirectory(path, FileOp::kRead, ::fsync);
}

Status ListDirectory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  // The system would list the directory the part before the NUL names.
  if (HoldsNul(path)) return RefusedName();
  DIR* directory = ::opendir(path.c_str());
  if (directory == nullptr) return FailedWith(errno, FileOp::kRead, path);
  errno = 0;
  while (const struct dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names->emplace_back(name);
    errno = 0;
  }
  const int read_errno = errno;
  ::closedir(directory);
  return read_errno != 0 ? FailedWith(read_errno, FileOp::kRead, path) : Status{};
}

Status ProbeCreateIn(const std::string& directory) {
  if (HoldsNul(directory)) return RefusedName();
  struct stat info;
  if (::stat(directory.c_str(), &info) != 0) return FailedWith(errno, FileOp::kCreate);
  if (!S_ISDIR(info.st_mode)) return FailedWith(ENOTDIR, FileOp::kCreate);
  if (!MayAccess(directory, W_OK | X_OK)) return FailedWith(errno, FileOp::kCreate);
  return Status{};
}

Status ProbeCreate(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  struct stat info;
  if (::stat(path.c_str(), &info) != 0)
    return errno == ENOENT ? ProbeCreateIn(DirectoryPart(path))
                           : FailedWith(errno, FileOp::kCreate);
  if (S_ISDIR(info.st_mode)) return FailedWith(EISDIR);
  if (!MayAccess(path, W_OK)) return FailedWith(errno);
  return Status{};
}

PathAttributes QueryAttributes(const std::string& path) {
  PathAttributes attributes;
  struct stat info;
  if (HoldsNul(path) || ::stat(path.c_str(), &info) != 0) return attributes;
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

void ShowOnClearedScreen(std::string_view text) {
  std::string shown(text);
  // One write, so that nothing else lands between the clear and the text.
  if (::isatty(STDERR_FILENO)) shown.insert(0, kClearScreen);
  (void)WriteAllBytes(StandardError(), shown);
}

Status PlanReplacement(const std::string& name, Replacement* replacement) {
  *replacement = Replacement();
  replacement->name = name;
  if (HoldsNul(name)) return RefusedName();
  int cause = ResolveTarget(replacement);
  if (cause == 0 && replacement->replaces && !MayAccess(replacement->target, W_OK)) cause = errno;
  return cause != 0 ? FailedWith(cause, FileOp::kCreate, name) : Status{};
}

// The owner and group go where the run may set them (the group alone, or neither).
Status SettleReplacement(File& file, const Replacement& replacement) {
  if (!replacement.replaces) return Status{};
  if (::fchown(file.descriptor(), replacement.owner, replacement.group) != 0) {
    [[maybe_unused]] const int group_only =
        ::fchown(file.descriptor(), static_cast<uid_t>(-1), replacement.group);
  }
  if (::fchmod(file.descriptor(), replacement.mode) != 0) return FailedWith(errno);
  return Status{};
}

Status FlushReplacement(File& file, const Replacement& replacement) {
  if (replacement.in_place) return Status{};
  if (Status status = SettleReplacement(file, replacement); !status.ok()) return status;
  if (Retried([&] { return ::fdatasync(file.descriptor()); }) != 0) return FailedWith(errno);
  return Status{};
}

Status PutTemporaryAtTarget(const std::string& temporary, const std::string& target) {
  if (HoldsNul(temporary) || HoldsNul(target)) return RefusedName();
  if (::rename(temporary.c_str(), target.c_str()) != 0)
    return FailedWith(errno, FileOp::kCreate, target);
  return Status{};
}

TemporaryMaker ProcessOnThisNode(int pid) {
  return TemporaryMaker{pid, this_node.node, this_node.pid_namespace};
}

bool TemporaryMakerGone(const TemporaryMaker& maker) {
  return MadeOnThisNode(maker) && ::kill(static_cast<pid_t>(maker.pid), 0) != 0 && errno == ESRCH;
}

}  // namespace talvorik::file
