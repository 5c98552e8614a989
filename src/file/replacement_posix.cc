// A file written whole over POSIX: the target found through the chain of
// symbolic links at the name, the temporary made with O_EXCL, the replaced
// file's permission bits, owner and group handed on with fchmod and fchown.
#include "file/replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file/file_side.h"
#include "file/replacement_side.h"

namespace talvorik::file {

namespace {

// How many symbolic links are followed from a name, as the kernel does.
constexpr int kMostLinks = 40;

// Only the permission bits of a replaced file are given to its successor.
constexpr unsigned kPermissionBits = 0777;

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

}  // namespace

const int kNameTooLongCode = ENAMETOOLONG;
const int kNameTakenCode = EEXIST;
const bool kSettleFlushesFile = false;

bool IsNameTaken(int code) { return code == EEXIST; }

// Asked once: a run makes one call for all its files, so that its cost does
// not grow with them. A process that forks and writes in the child would
// name the parent; the exclusive create then moves it to the next free name.
int ProcessId() {
  static const int pid = static_cast<int>(::getpid());
  return pid;
}

int CreateNewFile(const std::string& path, int* fd) {
  int created;
  do {
    created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (created < 0 && errno == EINTR);
  if (created < 0) return errno;
  *fd = created;
  return 0;
}

int PlanReplacement(const std::string& name, Replacement* replacement) {
  *replacement = Replacement{};
  replacement->name = name;
  if (int cause = ResolveTarget(replacement); cause != 0) return cause;
  // An existing file must be one that the effective user may write.
  if (replacement->replaces &&
      ::faccessat(AT_FDCWD, replacement->target.c_str(), W_OK, AT_EACCESS) != 0)
    return errno;
  return 0;
}

int HandOnReplaced(File& file, const Replacement& replacement) {
  if (!replacement.replaces) return 0;
  // Owner and group where the run may set them, the group alone where it
  // may not give the owner; a run that may set neither keeps its own.
  if (::fchown(file.fd, replacement.owner, replacement.group) != 0) {
    [[maybe_unused]] const int group_only =
        ::fchown(file.fd, static_cast<uid_t>(-1), replacement.group);
  }
  if (::fchmod(file.fd, replacement.mode) != 0) return RecordFailure(file, errno);
  return 0;
}

bool TemporaryMakerGone(int pid) {
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace talvorik::file
