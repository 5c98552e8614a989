// A file written whole on Windows: the temporary is made with CREATE_NEW
// beside the file it replaces, flushed with FlushFileBuffers and moved over
// it with MoveFileExA (replace, write through). A symbolic link at the name
// is replaced itself, as Windows renames it; a name that is a device is
// written in place.
#include "file/replacement.h"

#include <windows.h>

#include "file/file_side.h"
#include "file/replacement_side.h"

namespace talvorik::file {

namespace {

// The attributes a replaced file hands on to its successor; its access
// control list is the directory's, as for any new file there.
constexpr DWORD kHandedOn = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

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

}  // namespace

const int kNameTooLongCode = ERROR_FILENAME_EXCED_RANGE;
const int kNameTakenCode = ERROR_FILE_EXISTS;
// Windows flushes no whole volume without administrator rights, so each
// file is flushed as it is settled and FlushFileSystem has nothing left to
// do.
const bool kSettleFlushesFile = true;

bool IsNameTaken(int code) { return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS; }

int ProcessId() { return static_cast<int>(::GetCurrentProcessId()); }

int CreateNewFile(const std::string& path, int* fd) {
  const HANDLE handle = ::CreateFileA(
      path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return static_cast<int>(::GetLastError());
  *fd = HandleToLong(handle);
  return 0;
}

// The target is name itself. A directory or a read-only file at it is
// access denied.
int PlanReplacement(const std::string& name, Replacement* replacement) {
  *replacement = Replacement{};
  replacement->name = name;
  replacement->target = name;
  const DWORD found = ::GetFileAttributesA(name.c_str());
  if (found == INVALID_FILE_ATTRIBUTES) {
    // Nothing there yet; a missing directory shows at the create.
    const DWORD cause = ::GetLastError();
    if (cause == ERROR_FILE_NOT_FOUND || cause == ERROR_PATH_NOT_FOUND) return 0;
    return static_cast<int>(cause);
  }
  if (found & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return static_cast<int>(ERROR_ACCESS_DENIED);
  if (IsDevice(name)) {
    replacement->in_place = true;
    return 0;
  }
  replacement->replaces = true;
  replacement->mode = found & kHandedOn;
  return 0;
}

// The replaced file's hidden and system attributes.
int HandOnReplaced(File& file, const Replacement& replacement) {
  if (!replacement.replaces || replacement.mode == 0) return 0;
  if (::SetFileAttributesA(replacement.temporary.c_str(), replacement.mode)) return 0;
  return RecordFailure(file, static_cast<int>(::GetLastError()));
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

}  // namespace talvorik::file
