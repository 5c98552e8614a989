#include "file/replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "stop/temporary_files.h"

namespace talvorik::file {

namespace {

// How many symbolic links are followed from a name, as the kernel does.
constexpr int kMostLinks = 40;

// Only the permission bits of a replaced file are given to its successor.
constexpr unsigned kPermissionBits = 0777;

// The process id that names the temporary files, asked once: a run makes
// one call for all its files, so that its cost does not grow with them. A
// process that forks and writes in the child would name the parent; the
// exclusive create then moves it to the next free name.
int ProcessId() {
  static const int pid = static_cast<int>(::getpid());
  return pid;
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

// What a create would meet before any file is made: the target resolved,
// and an existing file one that the effective user may write. 0 or the
// errno value.
int PlanReplacement(const std::string& name, Replacement* replacement) {
  *replacement = Replacement{};
  replacement->name = name;
  if (int cause = ResolveTarget(replacement); cause != 0) return cause;
  if (replacement->replaces &&
      ::faccessat(AT_FDCWD, replacement->target.c_str(), W_OK, AT_EACCESS) != 0)
    return errno;
  return 0;
}

// Creates a new file at path for writing only, never over an existing
// one. The descriptor, or -1 with errno set.
int CreateNew(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Creates the first free temporary name of the target, noted in the
// registry before it exists when noted is set. 0 or the errno value.
int CreateTemporary(Replacement* replacement, File* file, bool noted) {
  for (int n = 1; n <= kMostTemporaryNames; ++n) {
    const std::string temporary = TemporaryName(replacement->target, ProcessId(), n);
    if (noted && !stop::NoteTemporaryFile(temporary)) return ENAMETOOLONG;
    const int fd = CreateNew(temporary);
    if (fd >= 0) {
      replacement->temporary = temporary;
      file->fd = fd;
      file->path = temporary;
      return 0;
    }
    const int cause = errno;
    stop::ForgetTemporaryFile(temporary);
    if (cause != EEXIST) return cause;
  }
  return EEXIST;
}

// Records a failure with the errno value cause on both records; the error
// number of creating name.
int Failed(int cause, Replacement* replacement, File* file) {
  replacement->os_errno = cause;
  file->os_errno = cause;
  return ErrorNumber(cause, FileOp::kCreate, replacement->name);
}

bool HoldsNul(const std::string& name) { return name.find('\0') != std::string::npos; }

}  // namespace

namespace {

// StartReplacement, its temporary noted in the registry when noted is set.
int Start(const std::string& name, Replacement* replacement, File* file, bool noted) {
  file->fd = -1;
  file->path = name;
  file->os_errno = 0;
  // A name the kernel cannot be given fails as a plain create does.
  if (HoldsNul(name)) return CreateOrReplace(name, file);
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

int StartReplacement(const std::string& name, Replacement* replacement, File* file) {
  return Start(name, replacement, file, true);
}

int StartUnnotedReplacement(const std::string& name, Replacement* replacement, File* file) {
  return Start(name, replacement, file, false);
}

int SettleReplacement(File& file, const Replacement& replacement) {
  if (replacement.in_place) return 0;
  if (replacement.replaces) {
    // Owner and group where the run may set them, the group alone where
    // it may not give the owner; a run that may set neither keeps its own.
    if (::fchown(file.fd, replacement.owner, replacement.group) != 0) {
      [[maybe_unused]] const int group_only =
          ::fchown(file.fd, static_cast<uid_t>(-1), replacement.group);
    }
    if (::fchmod(file.fd, replacement.mode) != 0) {
      file.os_errno = errno;
      return ErrorNumber(file.os_errno, FileOp::kOther, file.path);
    }
  }
  return 0;
}

int FlushReplacement(File& file, const Replacement& replacement) {
  if (replacement.in_place) return 0;
  if (int error = SettleReplacement(file, replacement); error != 0) return error;
  return FlushFile(file);
}

bool TemporaryMakerGone(int pid) {
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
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
