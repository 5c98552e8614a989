// A file written whole on Windows: the temporary is made with CREATE_NEW
// beside the file it replaces, flushed with FlushFileBuffers and moved over
// it with MoveFileExA (replace, write through). A symbolic link at the name
// is replaced itself, as Windows renames it; a name that is a device is
// written in place.
#include "file/replacement.h"

#include <windows.h>

#include "stop/temporary_files.h"

namespace talvorik::file {

namespace {

// The attributes a replaced file hands on to its successor; its access
// control list is the directory's, as for any new file there.
constexpr DWORD kHandedOn = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool HoldsNul(const std::string& name) { return name.find('\0') != std::string::npos; }

// Whether the existing name is a device (NUL, CON, a port, a pipe) rather
// than a file on a disk.
bool IsDevice(const std::string& name) {
  const HANDLE handle =
      ::CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool device = ::GetFileType(handle) != FILE_TYPE_DISK;
  ::CloseHandle(handle);
  return device;
}

// Notes what stands at name. 0, or the code that creating name would
// meet: access denied for a directory or a read-only file.
DWORD PlanReplacement(const std::string& name, Replacement* replacement) {
  *replacement = Replacement{};
  replacement->name = name;
  replacement->target = name;
  const DWORD found = ::GetFileAttributesA(name.c_str());
  if (found == INVALID_FILE_ATTRIBUTES) {
    // Nothing there yet; a missing directory shows at the create.
    const DWORD cause = ::GetLastError();
    return cause == ERROR_FILE_NOT_FOUND || cause == ERROR_PATH_NOT_FOUND ? 0 : cause;
  }
  if (found & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;
  if (IsDevice(name)) {
    replacement->in_place = true;
    return 0;
  }
  replacement->replaces = true;
  replacement->mode = found & kHandedOn;
  return 0;
}

// Creates the first free temporary name of the target, noted in the
// registry before it exists when noted is set. 0 or the code of the failed
// call.
DWORD CreateTemporary(Replacement* replacement, File* file, bool noted) {
  for (int n = 1; n <= kMostTemporaryNames; ++n) {
    const std::string temporary =
        TemporaryName(replacement->target, static_cast<int>(::GetCurrentProcessId()), n);
    if (noted && !stop::NoteTemporaryFile(temporary)) return ERROR_FILENAME_EXCED_RANGE;
    const HANDLE handle = ::CreateFileA(
        temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      replacement->temporary = temporary;
      file->fd = HandleToLong(handle);
      file->path = temporary;
      return 0;
    }
    const DWORD cause = ::GetLastError();
    stop::ForgetTemporaryFile(temporary);
    if (cause != ERROR_FILE_EXISTS && cause != ERROR_ALREADY_EXISTS) return cause;
  }
  return ERROR_FILE_EXISTS;
}

// Records a failure with the code cause on both records; the error number
// of creating name.
int Failed(DWORD cause, Replacement* replacement, File* file) {
  replacement->os_errno = static_cast<int>(cause);
  file->os_errno = static_cast<int>(cause);
  return ErrorNumber(file->os_errno, FileOp::kCreate, replacement->name);
}

// StartReplacement, its temporary noted in the registry when noted is set.
int Start(const std::string& name, Replacement* replacement, File* file, bool noted) {
  file->fd = -1;
  file->path = name;
  file->os_errno = 0;
  if (HoldsNul(name)) return CreateOrReplace(name, file);
  if (DWORD cause = PlanReplacement(name, replacement); cause != 0)
    return Failed(cause, replacement, file);
  if (replacement->in_place) {
    const int error = CreateOrReplace(name, file);
    replacement->os_errno = file->os_errno;
    return error;
  }
  if (DWORD cause = CreateTemporary(replacement, file, noted); cause != 0)
    return Failed(cause, replacement, file);
  return 0;
}

// The replaced file's attributes given to the temporary.
int HandOnAttributes(File& file, const Replacement& replacement) {
  if (!replacement.replaces || replacement.mode == 0) return 0;
  if (::SetFileAttributesA(replacement.temporary.c_str(), replacement.mode)) return 0;
  file.os_errno = static_cast<int>(::GetLastError());
  return ErrorNumber(file.os_errno, FileOp::kOther, file.path);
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
  if (int error = HandOnAttributes(file, replacement); error != 0) return error;
  // Windows flushes no whole volume without administrator rights, so the
  // file is flushed here and FlushFileSystem has nothing left to do.
  return FlushFile(file);
}

int FlushReplacement(File& file, const Replacement& replacement) {
  if (replacement.in_place) return 0;
  if (int error = HandOnAttributes(file, replacement); error != 0) return error;
  return FlushFile(file);
}

bool TemporaryMakerGone(int pid) {
  const HANDLE process =
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  ::CloseHandle(process);
  return ended;
}

int ProbeReplacement(const std::string& name, int* os_errno) {
  if (HoldsNul(name)) return ProbeCreate(name, os_errno);
  Replacement replacement;
  *os_errno = static_cast<int>(PlanReplacement(name, &replacement));
  if (*os_errno != 0) return ErrorNumber(*os_errno, FileOp::kCreate, name);
  if (replacement.in_place) return ProbeCreate(name, os_errno);
  return ProbeCreateIn(DirectoryPart(replacement.target), os_errno);
}

}  // namespace talvorik::file
