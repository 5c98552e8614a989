// The file layer over POSIX: its own calls and errno values, and the
// mapping of errno to the error number.
#include "file/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file/file_side.h"

namespace talvorik::file {

namespace {

// Records errno, the code of the call that just failed on file, and yields
// its error number.
int Failed(File& file) { return RecordFailure(file, errno); }

int OpenWith(const std::string& path, int flags, FileOp op, File* file) {
  if (int error = BeginOpen(path, file); error != 0) return error;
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

// Whether the effective user may do what mode asks of path.
bool MayAccess(const std::string& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

}  // namespace

const int kInvalidNameCode = EINVAL;
const int kDiskFullCode = ENOSPC;
const int kAlreadyExistsCode = EEXIST;
const int kNotDirectoryCode = ENOTDIR;
const int kFileNotFoundCode = ENOENT;

bool HoldsDescriptor(int fd) { return fd >= 0; }

int CloseDescriptor(int fd) {
  // Linux releases the descriptor even when close reports an error.
  return ::close(fd) == 0 ? 0 : errno;
}

int StandardOutputDescriptor() { return STDOUT_FILENO; }

int StandardErrorDescriptor() { return STDERR_FILENO; }

int WriteOnce(File& file, std::string_view bytes, std::size_t* written) {
  ssize_t n;
  do {
    n = ::write(file.fd, bytes.data(), bytes.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Failed(file);
  *written = static_cast<std::size_t>(n);
  return 0;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int MakeDirectoryCall(const std::string& path) {
  return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

int RenameCall(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveCall(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int FlushFileSystemCall(const std::string& path) {
  File directory;
  directory.path = path;
  directory.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int result = -1;
  if (directory.fd >= 0) {
    do {
      result = ::syncfs(directory.fd);
    } while (result != 0 && errno == EINTR);
  }
  // The directory is let go of after errno is read.
  return result == 0 ? 0 : errno;
}

const char kDirectorySeparator = '/';

std::string SystemReason(int os_errno) { return std::strerror(os_errno); }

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

int ReadBytes(File& file, char* buffer, std::size_t size, std::size_t* count) {
  ssize_t n;
  do {
    n = ::read(file.fd, buffer, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    *count = 0;
    return Failed(file);
  }
  *count = static_cast<std::size_t>(n);
  return 0;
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
  if (S_ISFIFO(info.st_mode)) attributes.special = "a FIFO (named pipe)";
  if (S_ISCHR(info.st_mode)) attributes.special = "a character device";
  if (S_ISBLK(info.st_mode)) attributes.special = "a block device";
  if (S_ISSOCK(info.st_mode)) attributes.special = "a socket";
  return attributes;
}

int ProbeCreateIn(const std::string& directory, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(directory)) return RefuseName(os_errno);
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
  if (HoldsNul(path)) return RefuseName(os_errno);
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return ProbeFailure(EISDIR, path, os_errno);
    if (!MayAccess(path, W_OK)) return ProbeFailure(errno, path, os_errno);
    return 0;
  }
  if (errno != ENOENT) return ProbeFailure(errno, path, os_errno);
  return ProbeCreateIn(DirectoryPart(path), os_errno);
}

int FlushFile(File& file) {
  int result;
  do {
    result = ::fdatasync(file.fd);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return 0;
  return Failed(file);
}

}  // namespace talvorik::file
