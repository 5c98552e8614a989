// The file layer over Win32: names go to the ANSI functions in the OEM code page, meaning what they
// meant to DOS; a symbolic link at a name is replaced itself, as Windows renames it.
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "file/file.h"
#include "file/replacement.h"

// The C library's own split of the command line, in Unicode.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expand_wildcards, int* new_mode);

namespace talvorik::file {

namespace {

// Others may read, write, rename and remove an open file, as on POSIX: the host may show a screen
// while a run writes it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kDiskQuotaExceeded = 1295;  // which MinGW's headers lack
// What CreateOrReplace never replaces, and the attributes a replaced file keeps (its access control
// list is the directory's, as for any new file there).
constexpr DWORD kNeverReplaced = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY;
constexpr DWORD kKeptOnReplace = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr std::size_t kLargestCall = std::numeric_limits<DWORD>::max();  // of ReadFile, WriteFile

// The information class and flags of a rename with POSIX semantics (Windows 10 1607 on), which
// MinGW's headers give only to builds for it, and FILE_RENAME_INFO as FileRenameInfoEx takes it.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;
struct RenameInfoEx {
  DWORD flags;
  HANDLE root_directory;
  DWORD file_name_length;  // in bytes
  WCHAR file_name[1];
};

// How long a commit waits for the readers of its target to let go before it writes the target in
// place, and how much that copy moves at a time.
constexpr int kHeldWaitSteps = 10;
constexpr DWORD kHeldWaitStepMilliseconds = 100;
constexpr std::size_t kCopyBlock = 64 * 1024;

// Before main, for every program that links the file layer.
struct OemNames {
  OemNames() { ::SetFileApisToOEM(); }
};
const OemNames oem_names;

HANDLE HandleOf(int descriptor) { return LongToHandle(descriptor); }
bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// Windows needs neither the operation nor the name to tell an error number.
Status FailedWith(DWORD code) {
  return Status{ErrorNumber(static_cast<int>(code), FileOp::kOther, ""), static_cast<int>(code)};
}

Status LastFailure() { return FailedWith(::GetLastError()); }
Status RefusedName() { return Status{kPathNotFound, ERROR_INVALID_NAME}; }
DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesA(path.c_str()); }

Status OpenWith(const std::string& path, DWORD access, DWORD disposition, DWORD flags, File* file) {
  *file = File();
  if (HoldsNul(path)) return RefusedName();
  const HANDLE handle =
      ::CreateFileA(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastFailure();
  *file = File(HandleToLong(handle));
  return Status{};
}

Status FlushFile(File& file) {
  return ::FlushFileBuffers(HandleOf(file.descriptor())) ? Status{} : LastFailure();
}

// That a directory stands at path; a missing one fails as a read.
Status CheckDirectory(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  const DWORD found = AttributesOf(path);
  if (found == INVALID_FILE_ATTRIBUTES) return LastFailure();
  return found & FILE_ATTRIBUTE_DIRECTORY ? Status{} : FailedWith(ERROR_DIRECTORY);
}

// How a file system, the run's rights or a process holding it refuse a directory opened for
// writing, or its flush: no failure of the run, whose renames are made.
bool FlushRefused(DWORD code) {
  return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION ||
         code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED ||
         code == ERROR_INVALID_PARAMETER;
}

// The argument in the OEM code page (at most two bytes a character); one it lacks is "?".
std::string InOemCodePage(const wchar_t* argument) {
  std::string bytes(2 * std::wcslen(argument) + 1, '\0');
  const int size = ::WideCharToMultiByte(CP_OEMCP, 0, argument, -1, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(size > 0 ? static_cast<std::size_t>(size) - 1 : 0);  // without the NUL
  return bytes;
}

// Whether the existing name is a device (NUL, CON, a port, a pipe) rather than a file on a disk.
bool IsDevice(const std::string& name) {
  File device;
  if (!OpenWith(name, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, &device).ok()) return false;
  return ::GetFileType(HandleOf(device.descriptor())) != FILE_TYPE_DISK;
}

// The name in UTF-16 as the ANSI functions read it (at most a unit a byte), made absolute; empty
// when it cannot be.
std::wstring FullWideName(const std::string& name) {
  std::wstring wide(name.size() + 1, L'\0');
  if (::MultiByteToWideChar(CP_OEMCP, 0, name.c_str(), -1, wide.data(),
                            static_cast<int>(wide.size())) <= 0)
    return std::wstring();
  std::wstring full(::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
  const DWORD written =
      ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  full.resize(written < full.size() ? written : 0);
  return full;
}

// Renames from over to with POSIX semantics, which replace to even while others hold it open; 0 or
// the code (ERROR_INVALID_PARAMETER, ERROR_NOT_SUPPORTED or ERROR_INVALID_FUNCTION where there are
// none).
DWORD RenamePosix(const std::string& from, const std::string& to) {
  const std::wstring target = FullWideName(to);
  if (target.empty()) return ERROR_INVALID_PARAMETER;
  File file;
  if (Status status = OpenWith(from, DELETE | SYNCHRONIZE, OPEN_EXISTING, 0, &file); !status.ok())
    return static_cast<DWORD>(status.os_errno);
  const std::size_t name_bytes = target.size() * sizeof(WCHAR);
  std::vector<char> buffer(sizeof(RenameInfoEx) + name_bytes);
  auto* info = reinterpret_cast<RenameInfoEx*>(buffer.data());
  info->flags = kRenameReplaceIfExists | kRenamePosixSemantics;
  info->root_directory = nullptr;
  info->file_name_length = static_cast<DWORD>(name_bytes);
  std::copy(target.begin(), target.end(), info->file_name);
  return ::SetFileInformationByHandle(HandleOf(file.descriptor()), kFileRenameInfoEx, info,
                                      static_cast<DWORD>(buffer.size()))
             ? 0
             : ::GetLastError();
}

// Renames from over to in one step, with POSIX semantics where there are any, else with
// MoveFileExA, whose rename is on the medium before it returns. 0 or the code.
DWORD RenameWhole(const std::string& from, const std::string& to) {
  const DWORD cause = RenamePosix(from, to);
  if (cause != ERROR_INVALID_PARAMETER && cause != ERROR_NOT_SUPPORTED &&
      cause != ERROR_INVALID_FUNCTION)
    return cause;
  if (!::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return ::GetLastError();
  return 0;
}

// How Windows refuses to rename over a file held open without sharing its removal.
bool HeldOpen(DWORD cause) {
  return cause == ERROR_SHARING_VIOLATION || cause == ERROR_ACCESS_DENIED;
}

// Writes the bytes of from over those of to, which stays the same file, as a host writes a file
// that others read.
Status CopyInPlace(const std::string& from, const std::string& to) {
  File source;
  File target;
  Status status = OpenForReading(from, &source);
  if (status.ok())
    status = OpenWith(to, GENERIC_WRITE, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, &target);
  std::vector<char> block(kCopyBlock);
  for (std::size_t count = 1; status.ok() && count > 0;) {
    status = ReadBytes(source, block.data(), block.size(), &count);
    if (status.ok()) status = WriteBytes(target, std::string_view(block.data(), count));
  }
  if (status.ok()) status = FlushFile(target);
  return status.ok() ? CloseFile(target) : status;
}

}  // namespace

const char kDirectorySeparator = '\\';
const std::string_view kDirectorySeparators = "\\/";
const bool kNamesHaveDrives = true;
const int kDiskFullCode = ERROR_DISK_FULL;
const int kExistsCode = ERROR_FILE_EXISTS;
const int kNameTooLongCode = ERROR_FILENAME_EXCED_RANGE;

Stream StandardOutput() { return Stream{HandleToLong(::GetStdHandle(STD_OUTPUT_HANDLE))}; }
Stream StandardError() { return Stream{HandleToLong(::GetStdHandle(STD_ERROR_HANDLE))}; }

std::string SystemReason(int os_errno) {
  char text[256];
  const DWORD size =
      ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(os_errno), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                       text, sizeof text, nullptr);
  std::string reason(text, size);
  // without the full stop and CR LF
  while (!reason.empty() && std::string_view("\r\n.").find(reason.back()) != std::string_view::npos)
    reason.pop_back();
  return reason.empty() ? "error " + std::to_string(os_errno) : reason;
}

// Windows tells a missing file (2) from a missing directory (3) itself.
int ErrorNumber(int code, FileOp, const std::string&) {
  static constexpr struct {
    int number;
    DWORD codes[7];
  } kNumbers[] = {
      {kFileNotFound, {ERROR_FILE_NOT_FOUND}},
      {kPathNotFound,
       {ERROR_PATH_NOT_FOUND, ERROR_INVALID_DRIVE, ERROR_BAD_NETPATH, ERROR_BAD_PATHNAME,
        ERROR_INVALID_NAME, ERROR_DIRECTORY, ERROR_FILENAME_EXCED_RANGE}},
      {kTooManyOpenFiles, {ERROR_TOO_MANY_OPEN_FILES}},
      {kAccessDenied,
       {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION,
        ERROR_NETWORK_ACCESS_DENIED, ERROR_CANNOT_MAKE}},
      {kShortWrite,
       {ERROR_HANDLE_DISK_FULL, ERROR_DISK_FULL, kDiskQuotaExceeded, ERROR_FILE_TOO_LARGE}},
      {kWriteProtected, {ERROR_WRITE_PROTECT}},
      {kDriveNotReady, {ERROR_NOT_READY, ERROR_DEV_NOT_EXIST}},
  };
  for (const auto& [number, codes] : kNumbers)
    if (code != 0 && std::ranges::count(codes, static_cast<DWORD>(code)) > 0) return number;
  return kGeneralFailure;
}

int ProcessId() { return static_cast<int>(::GetCurrentProcessId()); }
Status FlushFileSystem(const std::string& path) { return CheckDirectory(path); }

// Without FILE_FLAG_BACKUP_SEMANTICS a directory is access denied, as on POSIX.
Status OpenForReading(const std::string& path, File* file) {
  return OpenWith(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, file);
}

Status CreateOrReplace(const std::string& path, File* file) {
  const Status status = OpenWith(path, GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, file);
  if (status.os_errno != ERROR_ACCESS_DENIED) return status;
  // CREATE_ALWAYS refuses a hidden or system file unless the call names those attributes too: such
  // a file is emptied as any other, and keeps them. A read-only file stays refused.
  const DWORD found = AttributesOf(path);
  if (found == INVALID_FILE_ATTRIBUTES || (found & kNeverReplaced) || !(found & kKeptOnReplace))
    return status;
  return OpenWith(path, GENERIC_WRITE, CREATE_ALWAYS, found & kKeptOnReplace, file);
}

Status CreateNew(const std::string& path, File* file) {
  const Status status = OpenWith(path, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, file);
  // A directory in the way is told apart as ERROR_ALREADY_EXISTS.
  return status.os_errno == ERROR_ALREADY_EXISTS ? FailedWith(ERROR_FILE_EXISTS) : status;
}

// Without FILE_WRITE_DATA every write goes after the last byte.
Status OpenForAppending(const std::string& path, File* file) {
  return OpenWith(path, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, file);
}

Status MakeDirectory(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  if (::CreateDirectoryA(path.c_str(), nullptr)) return Status{};
  if (::GetLastError() != ERROR_ALREADY_EXISTS) return LastFailure();
  return CheckDirectory(path).ok() ? Status{} : FailedWith(ERROR_DIRECTORY);
}

Status ReadBytes(File& file, char* buffer, std::size_t size, std::size_t* count) {
  DWORD read = 0;
  *count = 0;
  if (!::ReadFile(HandleOf(file.descriptor()), buffer,
                  static_cast<DWORD>(std::min(size, kLargestCall)), &read, nullptr))
    // A pipe whose writer has gone has ended.
    return ::GetLastError() == ERROR_BROKEN_PIPE ? Status{} : LastFailure();
  *count = read;
  return Status{};
}

Status WriteOnce(int descriptor, std::string_view bytes, std::size_t* written) {
  DWORD stored = 0;
  const DWORD size = static_cast<DWORD>(std::min(bytes.size(), kLargestCall));
  const BOOL wrote = ::WriteFile(HandleOf(descriptor), bytes.data(), size, &stored, nullptr);
  *written = stored;
  return wrote ? Status{} : LastFailure();
}

// The handle is gone whatever the close reports, so it is never retried.
Status CloseFile(File& file) {
  if (!file.is_open() || ::CloseHandle(HandleOf(file.Release()))) return Status{};
  return LastFailure();
}

Status RemoveFile(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  if (!::DeleteFileA(path.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND)
    return LastFailure();
  return Status{};
}

// A directory opened for writing flushes its entries, the renames made in it, on NTFS with its log.
// Where that is refused, MOVEFILE_WRITE_THROUGH or the file system is left to keep them.
Status FlushDirectory(const std::string& path) {
  if (Status status = CheckDirectory(path); !status.ok()) return status;
  File directory;
  Status status =
      OpenWith(path, GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, &directory);
  if (status.ok()) status = FlushFile(directory);
  return FlushRefused(static_cast<DWORD>(status.os_errno)) ? Status{} : status;
}

Status ListDirectory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  if (HoldsNul(path)) return RefusedName();
  std::string pattern = path.empty() ? std::string(".") : path;
  if (kDirectorySeparators.find(pattern.back()) == std::string_view::npos && pattern.back() != ':')
    pattern += '\\';
  WIN32_FIND_DATAA entry;
  const HANDLE search = ::FindFirstFileA((pattern + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    // The root of a drive has no "." entry: an empty one finds nothing.
    return ::GetLastError() == ERROR_FILE_NOT_FOUND ? Status{} : LastFailure();
  }
  do {
    const std::string_view name = entry.cFileName;
    if (name != "." && name != "..") names->emplace_back(name);
  } while (::FindNextFileA(search, &entry));
  const DWORD cause = ::GetLastError();
  ::FindClose(search);
  return cause != ERROR_NO_MORE_FILES ? FailedWith(cause) : Status{};
}

// A directory's read-only attribute keeps no new file out; access control lists are not asked. A
// directory that is not there is a path not found for a new file.
Status ProbeCreateIn(const std::string& directory) {
  const Status status = CheckDirectory(directory);
  return status.os_errno == ERROR_FILE_NOT_FOUND ? FailedWith(ERROR_PATH_NOT_FOUND) : status;
}

Status ProbeCreate(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  const DWORD found = AttributesOf(path);
  if (found != INVALID_FILE_ATTRIBUTES)
    return found & kNeverReplaced ? FailedWith(ERROR_ACCESS_DENIED) : Status{};
  if (::GetLastError() != ERROR_FILE_NOT_FOUND) return LastFailure();
  return ProbeCreateIn(DirectoryPart(path));
}

// Win32 reports no volume labels among the entries of a directory, and these attributes tell no
// device from a file: special stays empty.
PathAttributes QueryAttributes(const std::string& path) {
  PathAttributes attributes;
  WIN32_FILE_ATTRIBUTE_DATA found;
  if (HoldsNul(path) || !::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &found))
    return attributes;
  attributes.exists = true;
  attributes.is_directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // FILETIME counts 100 ns from 1601, 11644473600 seconds before 1970.
  const ULARGE_INTEGER ticks{
      {found.ftLastWriteTime.dwLowDateTime, found.ftLastWriteTime.dwHighDateTime}};
  attributes.modified = static_cast<long long>(ticks.QuadPart / 10000000) - 11644473600LL;
  return attributes;
}

char** ArgumentsAsNames(int argc, char** argv) {
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  int new_mode = 0;
  if (::__wgetmainargs(&count, &wide, &environment, 0, &new_mode) != 0 || count != argc)
    return argv;
  arguments.clear();
  for (int i = 0; i < count; ++i) arguments.push_back(InOemCodePage(wide[i]));
  pointers.clear();
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return pointers.data();
}

// The console's whole buffer blanked in its present colours, as CLS does.
void ShowOnClearedScreen(std::string_view text) {
  const HANDLE console = ::GetStdHandle(STD_ERROR_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (::GetConsoleScreenBufferInfo(console, &screen)) {
    const COORD home{0, 0};
    const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
    DWORD done = 0;
    ::FillConsoleOutputCharacterA(console, ' ', cells, home, &done);
    ::FillConsoleOutputAttribute(console, screen.wAttributes, cells, home, &done);
    ::SetConsoleCursorPosition(console, home);
  }
  (void)WriteAllBytes(StandardError(), text);
}

Status PlanReplacement(const std::string& name, Replacement* replacement) {
  *replacement = Replacement();
  replacement->name = name;
  replacement->target = name;
  if (HoldsNul(name)) return RefusedName();
  const DWORD found = AttributesOf(name);
  if (found == INVALID_FILE_ATTRIBUTES) {
    // Nothing there yet; a missing directory shows at the create.
    const DWORD cause = ::GetLastError();
    return cause == ERROR_FILE_NOT_FOUND || cause == ERROR_PATH_NOT_FOUND ? Status{}
                                                                          : FailedWith(cause);
  }
  if (found & kNeverReplaced) return FailedWith(ERROR_ACCESS_DENIED);
  replacement->in_place = IsDevice(name);
  replacement->replaces = !replacement->in_place;
  replacement->mode = found & kKeptOnReplace;
  return Status{};
}

// The replaced file's hidden and system attributes go to its successor.
Status FlushReplacement(File& file, const Replacement& replacement) {
  if (replacement.in_place) return Status{};
  if (replacement.replaces && replacement.mode != 0 &&
      !::SetFileAttributesA(replacement.temporary.c_str(), replacement.mode))
    return LastFailure();
  return FlushFile(file);
}

// Windows flushes no volume without administrator rights: each file is flushed on its own.
Status SettleReplacement(File& file, const Replacement& replacement) {
  return FlushReplacement(file, replacement);
}

Status PutTemporaryAtTarget(const std::string& temporary, const std::string& target) {
  if (HoldsNul(temporary) || HoldsNul(target)) return RefusedName();
  DWORD cause = RenameWhole(temporary, target);
  for (int step = 0; HeldOpen(cause) && step < kHeldWaitSteps; ++step) {
    ::Sleep(kHeldWaitStepMilliseconds);
    cause = RenameWhole(temporary, target);
  }
  if (!HeldOpen(cause)) return cause == 0 ? Status{} : FailedWith(cause);
  // Still held: the host's way, which its readers allow (a read-only file or a directory at target
  // refuses it too).
  if (Status status = CopyInPlace(temporary, target); !status.ok()) return status;
  return RemoveFile(temporary);
}

// Windows has no PID namespaces: the computer name tells the node.
TemporaryMaker ProcessOnThisNode(int pid) {
  static const std::string node = [] {
    char name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof name;
    return ::GetComputerNameA(name, &size) ? NodeName(std::string_view(name, size)) : std::string();
  }();
  return TemporaryMaker{pid, node, 0};
}

bool TemporaryMakerGone(const TemporaryMaker& maker) {
  if (!MadeOnThisNode(maker)) return false;
  const HANDLE process =
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(maker.pid));
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  ::CloseHandle(process);
  return ended;
}

}  // namespace talvorik::file
