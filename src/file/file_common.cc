// The parts of the file layer that are the same on every system; each
// system's own calls and codes come from its side (file_side.h).
#include "file/file.h"

#include <cstring>
#include <utility>

#include "file/file_side.h"

namespace talvorik::file {

namespace {

// The borrowed mark makes Drop and CloseFile forget this descriptor without closing it, so a
// temporary File for standard output can end while the process keeps writing there.
File Borrowed(int fd, const char* name) {
  File file;
  file.fd = fd;
  file.path = name;
  file.borrowed = true;
  return file;
}

}  // namespace

bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

int RefuseName(int* os_errno) {
  *os_errno = kInvalidNameCode;
  // The number is given directly instead of through ErrorNumber: on POSIX the recorded EINVAL
  // would fall to the default there and come out as 162, not 3.
  return kUnopenableName;
}

int RecordFailure(File& file, int code) {
  file.os_errno = code;
  // With kOther, a POSIX ENOENT becomes 3 without a look at the directory, so no further system
  // call is made here.
  return ErrorNumber(file.os_errno, FileOp::kOther, file.path);
}

int ProbeFailure(int cause, const std::string& path, int* os_errno) {
  *os_errno = cause;
  return ErrorNumber(cause, FileOp::kCreate, path);
}

// Leaves path and os_errno alone, so a failure can still be described afterwards. Setting fd to -1
// makes a second Drop, such as the one in the destructor, do nothing.
void Drop(File& file) {
  if (HoldsDescriptor(file.fd) && !file.borrowed) {
    [[maybe_unused]] const int dropped = CloseDescriptor(file.fd);
  }
  file.fd = -1;
}

int BeginOpen(const std::string& path, File* file) {
  // Must come before borrowed is cleared: Drop reads that flag, and a File that held standard
  // output would otherwise close it.
  Drop(*file);
  file->borrowed = false;
  file->path = path;
  file->os_errno = 0;
  if (HoldsNul(path)) return RefuseName(&file->os_errno);
  return 0;
}

std::string CutFileName(std::string name) {
  if (name.size() > kFileNameLimit) name.resize(kFileNameLimit);
  return name;
}

stop::Failure FailureOf(int error_number, stop::CodeLocation where,
                        const File& file) {
  if (error_number == 0) return stop::NoFailure();
  return stop::Failure{error_number, where, file.os_errno, file.path};
}

File::File(File&& other) noexcept
    : fd(other.fd),
      path(std::move(other.path)),
      os_errno(other.os_errno),
      borrowed(other.borrowed) {
  // Without this both objects would own one descriptor, and the second destructor could close a
  // number the system has since given to another file.
  other.fd = -1;
}

File& File::operator=(File&& other) noexcept {
  // Moving a File onto itself would otherwise hand its descriptor to held, which closes it at the
  // end of the block.
  if (this != &other) {
    // What this held goes with the file it moves into, whose end releases
    // it.
    File held(std::move(*this));
    fd = other.fd;
    path = std::move(other.path);
    os_errno = other.os_errno;
    borrowed = other.borrowed;
    other.fd = -1;
  }
  return *this;
}

File::~File() { Drop(*this); }

int MakeDirectory(const std::string& path, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(path)) return RefuseName(os_errno);
  *os_errno = MakeDirectoryCall(path);
  if (*os_errno == 0) return 0;
  // A taken name is success if a directory has it, so repeated calls succeed. For a plain file the
  // code becomes kNotDirectoryCode, which on POSIX turns 162 into 3.
  if (*os_errno == kAlreadyExistsCode) {
    if (IsDirectory(path)) {
      *os_errno = 0;
      return 0;
    }
    *os_errno = kNotDirectoryCode;
  }
  return ErrorNumber(*os_errno, FileOp::kCreate, path);
}

File StandardOutput() { return Borrowed(StandardOutputDescriptor(), "standard output"); }

File StandardError() { return Borrowed(StandardErrorDescriptor(), "standard error"); }

int WriteBytes(File& file, std::string_view bytes) {
  if (bytes.empty()) return 0;
  std::size_t written = 0;
  if (int error = WriteOnce(file, bytes, &written)) return error;
  if (written < bytes.size()) {
    // The write call itself succeeded, so the system left no code; one is supplied for the report.
    file.os_errno = kDiskFullCode;
    return kShortWrite;
  }
  return 0;
}

int WriteAllBytes(File& file, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    if (int error = WriteOnce(file, bytes, &written)) return error;
    // A call that stores nothing of a non-empty text would repeat forever, so it ends as a full
    // medium. Otherwise the loop goes on with the rest: if 4 of 10 bytes are stored, the next call
    // gets 6.
    if (written == 0) {
      file.os_errno = kDiskFullCode;
      return kShortWrite;
    }
    bytes.remove_prefix(written);
  }
  return 0;
}

int CloseFile(File& file) {
  const int fd = file.fd;
  // Cleared before the close, so that the destructor cannot close the same number again, even
  // after a failure.
  file.fd = -1;
  if (!HoldsDescriptor(fd) || file.borrowed) return 0;
  // The descriptor is gone whatever the close reports, so it is never
  // retried.
  if (const int cause = CloseDescriptor(fd); cause != 0) return RecordFailure(file, cause);
  return 0;
}

int RenameFile(const std::string& from, const std::string& to, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(from) || HoldsNul(to)) return RefuseName(os_errno);
  *os_errno = RenameCall(from, to);
  if (*os_errno == 0) return 0;
  return ErrorNumber(*os_errno, FileOp::kCreate, to);
}

void RemoveFile(const std::string& path) {
  if (!HoldsNul(path)) {
    [[maybe_unused]] const int ignored = RemoveCall(path);
  }
}

int RemoveFileChecked(const std::string& path, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(path)) return RefuseName(os_errno);
  const int cause = RemoveCall(path);
  // The cause stays in a local until here, so a name already gone leaves *os_errno at 0 along with
  // the 0 result.
  if (cause == 0 || cause == kFileNotFoundCode) return 0;
  *os_errno = cause;
  return ErrorNumber(*os_errno, FileOp::kOther, path);
}

int FlushFileSystem(const std::string& path, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(path)) return RefuseName(os_errno);
  *os_errno = FlushFileSystemCall(path);
  if (*os_errno == 0) return 0;
  return ErrorNumber(*os_errno, FileOp::kOther, path);
}

}  // namespace talvorik::file
