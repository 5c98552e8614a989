// The file layer over Win32, for talvorik.exe. Names go to the ANSI
// functions, which take them in the OEM code page from start-up on, so a
// name's bytes mean what they meant to DOS; a failed call's GetLastError
// code gives the error number.
#include "file/file.h"

#include <windows.h>

#include <algorithm>
#include <limits>

#include "file/file_side.h"

namespace talvorik::file {

namespace {

// Every open lets other programs read, write, rename and remove the file
// meanwhile, as POSIX does: the host may show a screen while a run writes
// it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

// What CreateOrReplace never replaces, and the attributes a replaced file
// keeps.
constexpr DWORD kNeverReplaced = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY;
constexpr DWORD kKeptOnReplace = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// The most bytes one ReadFile or WriteFile call takes.
constexpr std::size_t kLargestCall = std::numeric_limits<DWORD>::max();

// Before main, for every program that links the file layer: names are
// taken in the OEM code page (code page 437 on the machines the host runs
// on), as DOS took them. Standard output and standard error are written
// with WriteFile like any file, so their bytes are the program's, with no
// CR put before an LF.
struct OemNames {
  OemNames() { ::SetFileApisToOEM(); }
};
const OemNames oem_names;

HANDLE HandleOf(const File& file) { return LongToHandle(file.fd); }

// The code of the call that just failed.
int LastError() { return static_cast<int>(::GetLastError()); }

// Records the code of the call that just failed on file and yields its
// error number.
int Failed(File& file) { return RecordFailure(file, LastError()); }

int OpenWith(const std::string& path, DWORD access, DWORD disposition, DWORD flags,
             File* file) {
  if (int error = BeginOpen(path, file); error != 0) return error;
  const HANDLE handle =
      ::CreateFileA(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Failed(*file);
  file->fd = HandleToLong(handle);
  return 0;
}

// A probe's answer for the code cause.
int ProbeFailed(DWORD cause, const std::string& path, int* os_errno) {
  return ProbeFailure(static_cast<int>(cause), path, os_errno);
}

}  // namespace

const int kInvalidNameCode = ERROR_INVALID_NAME;
const int kDiskFullCode = ERROR_DISK_FULL;
const int kAlreadyExistsCode = ERROR_ALREADY_EXISTS;
const int kNotDirectoryCode = ERROR_DIRECTORY;
const int kFileNotFoundCode = ERROR_FILE_NOT_FOUND;

bool HoldsDescriptor(int fd) { return LongToHandle(fd) != INVALID_HANDLE_VALUE; }

int CloseDescriptor(int fd) { return ::CloseHandle(LongToHandle(fd)) ? 0 : LastError(); }

int StandardOutputDescriptor() { return HandleToLong(::GetStdHandle(STD_OUTPUT_HANDLE)); }

int StandardErrorDescriptor() { return HandleToLong(::GetStdHandle(STD_ERROR_HANDLE)); }

// One WriteFile call, of at most kLargestCall bytes.
int WriteOnce(File& file, std::string_view bytes, std::size_t* written) {
  DWORD stored = 0;
  const DWORD size = static_cast<DWORD>(std::min(bytes.size(), kLargestCall));
  if (!::WriteFile(HandleOf(file), bytes.data(), size, &stored, nullptr)) return Failed(file);
  *written = stored;
  return 0;
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int MakeDirectoryCall(const std::string& path) {
  return ::CreateDirectoryA(path.c_str(), nullptr) ? 0 : LastError();
}

int RenameCall(const std::string& from, const std::string& to) {
  // The new name's file is on the medium before the call returns.
  return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : LastError();
}

int RemoveCall(const std::string& path) { return ::DeleteFileA(path.c_str()) ? 0 : LastError(); }

int FlushFileSystemCall(const std::string& path) {
  // Flushing a whole volume takes administrator rights on Windows, so each
  // file is flushed as it is settled (SettleReplacement) and nothing is
  // left to do here but to see that the directory is there.
  const DWORD found = ::GetFileAttributesA(path.c_str());
  if (found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  return found == INVALID_FILE_ATTRIBUTES ? LastError() : static_cast<int>(ERROR_DIRECTORY);
}

const char kDirectorySeparator = '\\';

std::string SystemReason(int os_errno) {
  char text[256];
  const DWORD size = ::FormatMessageA(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(os_errno), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text,
      nullptr);
  std::string reason(text, size);
  // The system's text ends in a full stop and CR LF.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  return reason.empty() ? "error " + std::to_string(os_errno) : reason;
}

std::string DirectoryPart(const std::string& path) {
  const std::size_t drive = path.size() >= 2 && path[1] == ':' ? 2 : 0;
  const std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos || separator < drive)
    return drive > 0 ? path.substr(0, drive) : ".";
  if (separator == drive) return path.substr(0, drive + 1);
  return path.substr(0, separator);
}

int ErrorNumber(int code, FileOp, const std::string&) {
  // Windows tells a missing file (2) from a missing directory (3) itself.
  switch (static_cast<DWORD>(code)) {
    case ERROR_FILE_NOT_FOUND:
      return kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
      return kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
      return kAccessDenied;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case kDiskQuotaExceeded:
    case ERROR_FILE_TOO_LARGE:
      return kShortWrite;
    case ERROR_WRITE_PROTECT:
      return kWriteProtected;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
      return kDriveNotReady;
    default:
      return kGeneralFailure;
  }
}

int OpenForReading(const std::string& path, File* file) {
  // A directory does not open without FILE_FLAG_BACKUP_SEMANTICS: access
  // denied, as the POSIX side refuses it.
  return OpenWith(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, file);
}

int CreateOrReplace(const std::string& path, File* file) {
  const int result = OpenWith(path, GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, file);
  if (file->os_errno != ERROR_ACCESS_DENIED) return result;
  // CREATE_ALWAYS refuses a hidden or system file unless the call names
  // those attributes too; such a file is emptied as any other, and keeps
  // them. A read-only file stays refused.
  const DWORD found = ::GetFileAttributesA(path.c_str());
  if (found == INVALID_FILE_ATTRIBUTES || (found & kNeverReplaced) || !(found & kKeptOnReplace))
    return result;
  return OpenWith(path, GENERIC_WRITE, CREATE_ALWAYS, found & kKeptOnReplace, file);
}

int OpenForAppending(const std::string& path, File* file) {
  // Without FILE_WRITE_DATA every write goes after the last byte.
  return OpenWith(path, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                  file);
}

int ReadBytes(File& file, char* buffer, std::size_t size, std::size_t* count) {
  DWORD read = 0;
  *count = 0;
  if (!::ReadFile(HandleOf(file), buffer, static_cast<DWORD>(std::min(size, kLargestCall)),
                  &read, nullptr)) {
    // A pipe whose writer has gone has ended.
    if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
    return Failed(file);
  }
  *count = read;
  return 0;
}

int FlushFile(File& file) {
  if (!::FlushFileBuffers(HandleOf(file))) return Failed(file);
  return 0;
}

PathAttributes QueryAttributes(const std::string& path) {
  PathAttributes attributes;
  if (HoldsNul(path)) return attributes;
  // Win32 reports no volume labels among the entries of a directory, and
  // these attributes tell no device from a file: special stays empty.
  const DWORD found = ::GetFileAttributesA(path.c_str());
  if (found == INVALID_FILE_ATTRIBUTES) return attributes;
  attributes.exists = true;
  attributes.is_directory = (found & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return attributes;
}

int ProbeCreateIn(const std::string& directory, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(directory)) return RefuseName(os_errno);
  const DWORD found = ::GetFileAttributesA(directory.c_str());
  if (found == INVALID_FILE_ATTRIBUTES) {
    const DWORD cause = ::GetLastError();
    // A directory that is not there is a path not found for a new file.
    return ProbeFailed(cause == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : cause, directory,
                       os_errno);
  }
  if (!(found & FILE_ATTRIBUTE_DIRECTORY)) return ProbeFailed(ERROR_DIRECTORY, directory, os_errno);
  // The read-only attribute of a directory does not keep new files out;
  // access control lists are not asked.
  return 0;
}

int ProbeCreate(const std::string& path, int* os_errno) {
  *os_errno = 0;
  if (HoldsNul(path)) return RefuseName(os_errno);
  const DWORD found = ::GetFileAttributesA(path.c_str());
  if (found != INVALID_FILE_ATTRIBUTES) {
    if (found & kNeverReplaced) return ProbeFailed(ERROR_ACCESS_DENIED, path, os_errno);
    return 0;
  }
  const DWORD cause = ::GetLastError();
  if (cause != ERROR_FILE_NOT_FOUND) return ProbeFailed(cause, path, os_errno);
  return ProbeCreateIn(DirectoryPart(path), os_errno);
}

}  // namespace talvorik::file
