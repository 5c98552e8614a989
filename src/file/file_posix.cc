#include "file/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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

}  // namespace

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

int FlushFile(File& file) {
  int result;
  do {
    result = ::fdatasync(file.fd);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return 0;
  file.os_errno = errno;
  return ErrorNumber(file.os_errno, FileOp::kOther, file.path);
}

int RenameFile(const std::string& from, const std::string& to, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(from) || HoldsNul(to)) {
    *os_errno = EINVAL;
    return kUnopenableName;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return 0;
  *os_errno = errno;
  return ErrorNumber(*os_errno, FileOp::kCreate, to);
}

void RemoveFile(const std::string& path) {
  if (!HoldsNul(path)) ::unlink(path.c_str());
}

int RemoveFileChecked(const std::string& path, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(path)) {
    *os_errno = EINVAL;
    return kUnopenableName;
  }
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
  *os_errno = errno;
  return ErrorNumber(*os_errno, FileOp::kOther, path);
}

int FlushFileSystem(const std::string& path, int* os_errno) {
  *os_errno = 0;
  File directory;
  directory.path = path;
  if (HoldsNul(path)) {
    *os_errno = EINVAL;
    return kUnopenableName;
  }
  directory.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int result = -1;
  if (directory.fd >= 0) {
    do {
      result = ::syncfs(directory.fd);
    } while (result != 0 && errno == EINTR);
  }
  if (result == 0) return 0;
  *os_errno = errno;
  return ErrorNumber(*os_errno, FileOp::kOther, path);
}

}  // namespace talvorik::file
