// The file layer over Win32, for talvorik.exe. Names go to the ANSI
// functions, which take them in the OEM code page from start-up on, so a
// name's bytes mean what they meant to DOS; a failed call's GetLastError
// code gives the error number. A file written whole is made with
// CREATE_NEW beside the file it replaces, flushed with FlushFileBuffers and
// renamed over it (with POSIX semantics where the file system has them,
// else MoveFileExA: replace, write through); when readers hold the file
// open past a short wait it is written in place instead; a symbolic link
// at the name is replaced itself, as Windows renames it, and a name that is
// a device is written in place.
#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "file/file.h"
#include "file/replacement.h"
#include "stop/temporary_files.h"

// The C library's own split of the command line, in Unicode.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expand_wildcards, int* new_mode);

namespace talvorik::file {

// What File and Stream keep private, for this side's calls.
struct Descriptor {
  static HANDLE Of(const File& file) { return LongToHandle(file.descriptor_); }
  static HANDLE Of(Stream stream) { return LongToHandle(stream.descriptor_); }
  static HANDLE Take(File* file) { return LongToHandle(std::exchange(file->descriptor_, -1)); }
  static void Hold(File* file, HANDLE handle) { file->descriptor_ = HandleToLong(handle); }
  static Stream StreamOf(DWORD which) { return Stream(HandleToLong(::GetStdHandle(which))); }
};

namespace {

// Every open lets other programs read, write, rename and remove the file
// meanwhile, as POSIX does: the host may show a screen while a run writes
// it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

// What CreateOrReplace never replaces, and the attributes a replaced file
// keeps, also one written whole; its access control list is the
// directory's, as for any new file there.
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

bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// The status of a call that failed with code; Windows needs neither the
// operation nor the name to tell its error number.
Status FailedWith(DWORD code) {
  return Status{ErrorNumber(static_cast<int>(code), FileOp::kOther, std::string()),
                static_cast<int>(code)};
}

// The status of the call that just failed.
Status LastFailure() { return FailedWith(::GetLastError()); }

// A name that holds a NUL byte: one that cannot be opened.
Status RefusedName() { return Status{kPathNotFound, ERROR_INVALID_NAME}; }

DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesA(path.c_str()); }

bool IsDirectory(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Status OpenWith(const std::string& path, DWORD access, DWORD disposition, DWORD flags, File* file) {
  *file = File();
  if (HoldsNul(path)) return RefusedName();
  const HANDLE handle =
      ::CreateFileA(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastFailure();
  Descriptor::Hold(file, handle);
  return Status{};
}

// One WriteFile call, of at most kLargestCall bytes.
Status WriteOnce(HANDLE handle, std::string_view bytes, std::size_t* written) {
  DWORD stored = 0;
  const DWORD size = static_cast<DWORD>(std::min(bytes.size(), kLargestCall));
  if (!::WriteFile(handle, bytes.data(), size, &stored, nullptr)) return LastFailure();
  *written = stored;
  return Status{};
}

Status WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    if (Status status = WriteOnce(handle, bytes, &written); !status.ok()) return status;
    if (written == 0) return Status{kShortWrite, ERROR_DISK_FULL};
    bytes.remove_prefix(written);
  }
  return Status{};
}

// The search pattern of every entry of the directory path.
std::string EveryEntryOf(const std::string& path) {
  std::string pattern = path.empty() ? std::string(".") : path;
  const char last = pattern.back();
  if (last != '\\' && last != '/' && last != ':') pattern += '\\';
  return pattern + "*";
}

// The argument in the OEM code page; a character it lacks becomes "?".
std::string InOemCodePage(const wchar_t* argument) {
  const int size = ::WideCharToMultiByte(CP_OEMCP, 0, argument, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_OEMCP, 0, argument, -1, bytes.data(), size, nullptr, nullptr);
  bytes.pop_back();  // the terminating NUL
  return bytes;
}

// Blanks the console's whole buffer in its present colours and puts the
// cursor top left, as CLS does.
void ClearConsole(HANDLE console, const CONSOLE_SCREEN_BUFFER_INFO& screen) {
  const COORD home{0, 0};
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
  DWORD done = 0;
  ::FillConsoleOutputCharacterA(console, ' ', cells, home, &done);
  ::FillConsoleOutputAttribute(console, screen.wAttributes, cells, home, &done);
  ::SetConsoleCursorPosition(console, home);
}

// Whether the existing name is a device (NUL, CON, a port, a pipe) rather
// than a file on a disk.
bool IsDevice(const std::string& name) {
  const HANDLE handle = ::CreateFileA(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool device = ::GetFileType(handle) != FILE_TYPE_DISK;
  ::CloseHandle(handle);
  return device;
}

// Starts *replacement afresh for name, whose target is name itself, and
// notes what stands there: 0, or the code that creating name would meet.
// A directory or a read-only file at it is access denied.
DWORD PlanReplacement(const std::string& name, Replacement* replacement) {
  *replacement = Replacement();
  replacement->name = name;
  replacement->target = name;
  const DWORD found = AttributesOf(name);
  if (found == INVALID_FILE_ATTRIBUTES) {
    // Nothing there yet; a missing directory shows at the create.
    const DWORD cause = ::GetLastError();
    return cause == ERROR_FILE_NOT_FOUND || cause == ERROR_PATH_NOT_FOUND ? 0 : cause;
  }
  if (found & kNeverReplaced) return ERROR_ACCESS_DENIED;
  if (IsDevice(name)) {
    replacement->in_place = true;
    return 0;
  }
  replacement->replaces = true;
  replacement->mode = found & kKeptOnReplace;
  return 0;
}

// Creates the first free temporary name of the target, noted in the
// registry before it exists when noted is set. 0 or the code.
DWORD CreateTemporary(Replacement* replacement, File* file, bool noted) {
  const TemporaryMaker maker = ProcessOnThisNode(static_cast<int>(::GetCurrentProcessId()));
  for (int n = 1; n <= kMostTemporaryNames; ++n) {
    const std::string temporary = TemporaryName(replacement->target, maker, n);
    // Screens whose names are cut to one each keep a temporary of their own.
    if (noted && stop::IsTemporaryFileNoted(temporary)) continue;
    if (noted && !stop::NoteTemporaryFile(temporary)) return ERROR_FILENAME_EXCED_RANGE;
    const HANDLE handle = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      replacement->temporary = temporary;
      Descriptor::Hold(file, handle);
      return 0;
    }
    const DWORD cause = ::GetLastError();
    stop::ForgetTemporaryFile(temporary);
    if (cause != ERROR_FILE_EXISTS && cause != ERROR_ALREADY_EXISTS) return cause;
  }
  return ERROR_FILE_EXISTS;
}

Status Start(const std::string& name, Replacement* replacement, File* file, bool noted) {
  *replacement = Replacement();
  replacement->name = name;
  *file = File();
  // A name the system cannot be given fails as a plain create does.
  if (HoldsNul(name)) return RefusedName();
  if (DWORD cause = PlanReplacement(name, replacement); cause != 0) return FailedWith(cause);
  if (replacement->in_place) return CreateOrReplace(name, file);
  if (DWORD cause = CreateTemporary(replacement, file, noted); cause != 0) return FailedWith(cause);
  return Status{};
}

// The information class and flags of a rename with POSIX semantics
// (Windows 10 1607 on), which MinGW's headers give only to builds for it.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

// FILE_RENAME_INFO with its Flags, as FileRenameInfoEx takes it.
struct RenameInfoEx {
  DWORD flags;
  HANDLE root_directory;
  DWORD file_name_length;  // in bytes
  WCHAR file_name[1];
};

// How long a commit waits for the readers of the file it replaces to let
// go before it writes that file in place: at most a second in all.
constexpr int kHeldWaitSteps = 10;
constexpr DWORD kHeldWaitStepMilliseconds = 100;

// The bytes one copy of the temporary over its target moves at a time.
constexpr std::size_t kCopyBlock = 64 * 1024;

// The name in UTF-16 as the ANSI functions read it (in the OEM code page),
// made absolute; empty when it cannot be.
std::wstring FullWideName(const std::string& name) {
  const UINT code_page = ::AreFileApisANSI() ? CP_ACP : CP_OEMCP;
  const int length = ::MultiByteToWideChar(code_page, 0, name.c_str(), -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(code_page, 0, name.c_str(), -1, wide.data(), length);
  const DWORD full_length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (full_length == 0) return std::wstring();
  std::wstring full(full_length, L'\0');
  const DWORD written = ::GetFullPathNameW(wide.c_str(), full_length, full.data(), nullptr);
  if (written == 0 || written >= full_length) return std::wstring();
  full.resize(written);
  return full;
}

// Renames from over to with POSIX semantics: to is replaced even while
// other processes hold it open, where the file system offers it. 0 or the
// code; a system or file system without it gives ERROR_INVALID_PARAMETER
// or ERROR_NOT_SUPPORTED.
DWORD RenamePosix(const std::string& from, const std::string& to) {
  const std::wstring target = FullWideName(to);
  if (target.empty()) return ERROR_INVALID_PARAMETER;
  const HANDLE handle = ::CreateFileA(from.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ::GetLastError();
  const std::size_t name_bytes = target.size() * sizeof(WCHAR);
  std::vector<char> buffer(sizeof(RenameInfoEx) + name_bytes);
  auto* info = reinterpret_cast<RenameInfoEx*>(buffer.data());
  info->flags = kRenameReplaceIfExists | kRenamePosixSemantics;
  info->root_directory = nullptr;
  info->file_name_length = static_cast<DWORD>(name_bytes);
  std::copy(target.begin(), target.end(), info->file_name);
  const BOOL renamed = ::SetFileInformationByHandle(handle, kFileRenameInfoEx, info,
                                                    static_cast<DWORD>(buffer.size()));
  const DWORD cause = renamed ? 0 : ::GetLastError();
  ::CloseHandle(handle);
  return cause;
}

// Renames from over to in one step, with POSIX semantics where there are
// any, else as MoveFileExA does (replace, write through). 0 or the code.
DWORD RenameWhole(const std::string& from, const std::string& to) {
  const DWORD cause = RenamePosix(from, to);
  if (cause != ERROR_INVALID_PARAMETER && cause != ERROR_NOT_SUPPORTED &&
      cause != ERROR_INVALID_FUNCTION)
    return cause;
  // The new name's file is on the medium before the call returns.
  if (!::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return ::GetLastError();
  return 0;
}

// How Windows refuses to rename over a file that a process holds open
// without sharing its removal.
bool HeldOpen(DWORD cause) {
  return cause == ERROR_SHARING_VIOLATION || cause == ERROR_ACCESS_DENIED;
}

// Writes the bytes of from over those of to, which stays the same file:
// emptied, written, flushed, as a host writes a file that others read.
Status CopyInPlace(const std::string& from, const std::string& to) {
  File source;
  if (Status status = OpenForReading(from, &source); !status.ok()) return status;
  File target;
  if (Status status =
          OpenWith(to, GENERIC_WRITE, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, &target);
      !status.ok())
    return status;
  std::vector<char> block(kCopyBlock);
  for (;;) {
    std::size_t count = 0;
    if (Status status = ReadBytes(source, block.data(), block.size(), &count); !status.ok())
      return status;
    if (count == 0) break;
    if (Status status = WriteBytes(target, std::string_view(block.data(), count)); !status.ok())
      return status;
  }
  if (Status status = FlushFile(target); !status.ok()) return status;
  return CloseFile(target);
}

}  // namespace

const char kDirectorySeparator = '\\';

File::~File() {
  if (is_open()) ::CloseHandle(LongToHandle(descriptor_));
}

Stream StandardOutput() { return Descriptor::StreamOf(STD_OUTPUT_HANDLE); }

Stream StandardError() { return Descriptor::StreamOf(STD_ERROR_HANDLE); }

std::string SystemReason(int os_errno) {
  char text[256];
  const DWORD size =
      ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(os_errno), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                       text, sizeof text, nullptr);
  std::string reason(text, size);
  // The system's text ends in a full stop and CR LF.
  while (!reason.empty() && std::string_view("\r\n.").find(reason.back()) != std::string_view::npos)
    reason.pop_back();
  return reason.empty() ? "error " + std::to_string(os_errno) : reason;
}

// The length of path's drive ("C:"), 0 without one.
std::size_t DriveLength(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

std::string DirectoryPrefix(const std::string& path) {
  const std::size_t drive = DriveLength(path);
  const std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos || separator < drive) return path.substr(0, drive);
  return path.substr(0, separator + 1);
}

std::string DirectoryPart(const std::string& path) {
  const std::size_t drive = DriveLength(path);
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

Status OpenForReading(const std::string& path, File* file) {
  // A directory does not open without FILE_FLAG_BACKUP_SEMANTICS: access
  // denied, as the POSIX side refuses it.
  return OpenWith(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, file);
}

Status CreateOrReplace(const std::string& path, File* file) {
  const Status status = OpenWith(path, GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, file);
  if (status.os_errno != ERROR_ACCESS_DENIED) return status;
  // CREATE_ALWAYS refuses a hidden or system file unless the call names
  // those attributes too; such a file is emptied as any other, and keeps
  // them. A read-only file stays refused.
  const DWORD found = AttributesOf(path);
  if (found == INVALID_FILE_ATTRIBUTES || (found & kNeverReplaced) || !(found & kKeptOnReplace))
    return status;
  return OpenWith(path, GENERIC_WRITE, CREATE_ALWAYS, found & kKeptOnReplace, file);
}

Status OpenForAppending(const std::string& path, File* file) {
  // Without FILE_WRITE_DATA every write goes after the last byte.
  return OpenWith(path, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, file);
}

Status MakeDirectory(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  if (::CreateDirectoryA(path.c_str(), nullptr)) return Status{};
  DWORD cause = ::GetLastError();
  if (cause == ERROR_ALREADY_EXISTS) {
    if (IsDirectory(path)) return Status{};
    cause = ERROR_DIRECTORY;
  }
  return FailedWith(cause);
}

Status ReadBytes(File& file, char* buffer, std::size_t size, std::size_t* count) {
  DWORD read = 0;
  *count = 0;
  if (!::ReadFile(Descriptor::Of(file), buffer, static_cast<DWORD>(std::min(size, kLargestCall)),
                  &read, nullptr)) {
    // A pipe whose writer has gone has ended.
    if (::GetLastError() == ERROR_BROKEN_PIPE) return Status{};
    return LastFailure();
  }
  *count = read;
  return Status{};
}

Status WriteBytes(File& file, std::string_view bytes) {
  if (bytes.empty()) return Status{};
  std::size_t written = 0;
  if (Status status = WriteOnce(Descriptor::Of(file), bytes, &written); !status.ok()) return status;
  if (written < bytes.size()) return Status{kShortWrite, ERROR_DISK_FULL};
  return Status{};
}

Status WriteAllBytes(File& file, std::string_view bytes) {
  return WriteAll(Descriptor::Of(file), bytes);
}

Status WriteAllBytes(Stream stream, std::string_view bytes) {
  return WriteAll(Descriptor::Of(stream), bytes);
}

Status CloseFile(File& file) {
  if (!file.is_open()) return Status{};
  // The handle is gone whatever the close reports, so it is never retried.
  if (!::CloseHandle(Descriptor::Take(&file))) return LastFailure();
  return Status{};
}

Status FlushFile(File& file) {
  if (!::FlushFileBuffers(Descriptor::Of(file))) return LastFailure();
  return Status{};
}

Status RenameFile(const std::string& from, const std::string& to) {
  if (HoldsNul(from) || HoldsNul(to)) return RefusedName();
  // The new name's file is on the medium before the call returns.
  if (!::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return LastFailure();
  return Status{};
}

Status PutTemporaryAtTarget(const std::string& temporary, const std::string& target) {
  if (HoldsNul(temporary) || HoldsNul(target)) return RefusedName();
  DWORD cause = RenameWhole(temporary, target);
  for (int step = 0; HeldOpen(cause) && step < kHeldWaitSteps; ++step) {
    ::Sleep(kHeldWaitStepMilliseconds);
    cause = RenameWhole(temporary, target);
  }
  if (!HeldOpen(cause)) return cause == 0 ? Status{} : FailedWith(cause);
  // Still held: the host's way, which its readers allow. A read-only file
  // or a directory at target refuses this open as it refused the rename.
  if (Status status = CopyInPlace(temporary, target); !status.ok()) return status;
  return RemoveFile(temporary);
}

Status RemoveFile(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  if (!::DeleteFileA(path.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND)
    return LastFailure();
  return Status{};
}

Status FlushFileSystem(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  // Flushing a whole volume takes administrator rights on Windows, so each
  // file is flushed as it is settled (SettleReplacement) and nothing is
  // left to do here but to see that the directory is there.
  const DWORD found = AttributesOf(path);
  if (found == INVALID_FILE_ATTRIBUTES) return LastFailure();
  if (!(found & FILE_ATTRIBUTE_DIRECTORY)) return FailedWith(ERROR_DIRECTORY);
  return Status{};
}

// Windows flushes no directory without administrator rights; MoveFileExA
// writes its renames through (MOVEFILE_WRITE_THROUGH), a rename with POSIX
// semantics is left to the file system.
Status FlushDirectory(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  const DWORD found = AttributesOf(path);
  if (found == INVALID_FILE_ATTRIBUTES) return LastFailure();
  if (!(found & FILE_ATTRIBUTE_DIRECTORY)) return FailedWith(ERROR_DIRECTORY);
  return Status{};
}

Status ListDirectory(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  if (HoldsNul(path)) return RefusedName();
  WIN32_FIND_DATAA entry;
  const HANDLE search = ::FindFirstFileA(EveryEntryOf(path).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD cause = ::GetLastError();
    // The root of a drive has no "." entry: an empty one finds nothing.
    if (cause == ERROR_FILE_NOT_FOUND) return Status{};
    return FailedWith(cause);
  }
  do {
    const std::string_view name = entry.cFileName;
    if (name != "." && name != "..") names->emplace_back(name);
  } while (::FindNextFileA(search, &entry));
  const DWORD cause = ::GetLastError();
  ::FindClose(search);
  if (cause != ERROR_NO_MORE_FILES) return FailedWith(cause);
  return Status{};
}

Status ProbeCreateIn(const std::string& directory) {
  if (HoldsNul(directory)) return RefusedName();
  const DWORD found = AttributesOf(directory);
  if (found == INVALID_FILE_ATTRIBUTES) {
    const DWORD cause = ::GetLastError();
    // A directory that is not there is a path not found for a new file.
    return FailedWith(cause == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : cause);
  }
  if (!(found & FILE_ATTRIBUTE_DIRECTORY)) return FailedWith(ERROR_DIRECTORY);
  // The read-only attribute of a directory does not keep new files out;
  // access control lists are not asked.
  return Status{};
}

Status ProbeCreate(const std::string& path) {
  if (HoldsNul(path)) return RefusedName();
  const DWORD found = AttributesOf(path);
  if (found != INVALID_FILE_ATTRIBUTES) {
    if (found & kNeverReplaced) return FailedWith(ERROR_ACCESS_DENIED);
    return Status{};
  }
  const DWORD cause = ::GetLastError();
  if (cause != ERROR_FILE_NOT_FOUND) return FailedWith(cause);
  return ProbeCreateIn(DirectoryPart(path));
}

PathAttributes QueryAttributes(const std::string& path) {
  PathAttributes attributes;
  if (HoldsNul(path)) return attributes;
  // Win32 reports no volume labels among the entries of a directory, and
  // these attributes tell no device from a file: special stays empty.
  WIN32_FILE_ATTRIBUTE_DATA found;
  if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &found)) return attributes;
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

void ShowOnClearedScreen(std::string_view text) {
  const HANDLE console = ::GetStdHandle(STD_ERROR_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (::GetConsoleScreenBufferInfo(console, &screen)) ClearConsole(console, screen);
  (void)WriteAllBytes(StandardError(), text);
}

Status StartReplacement(const std::string& name, Replacement* replacement, File* file) {
  return Start(name, replacement, file, true);
}

Status StartUnnotedReplacement(const std::string& name, Replacement* replacement, File* file) {
  return Start(name, replacement, file, false);
}

// The replaced file's hidden and system attributes go to its successor.
Status FlushReplacement(File& file, const Replacement& replacement) {
  if (replacement.in_place) return Status{};
  if (replacement.replaces && replacement.mode != 0 &&
      !::SetFileAttributesA(replacement.temporary.c_str(), replacement.mode))
    return LastFailure();
  return FlushFile(file);
}

// Windows flushes no whole volume without administrator rights, so each
// file is flushed as it is settled and FlushFileSystem has nothing left to
// do.
Status SettleReplacement(File& file, const Replacement& replacement) {
  return FlushReplacement(file, replacement);
}

Status ProbeReplacement(const std::string& name) {
  if (HoldsNul(name)) return RefusedName();
  Replacement replacement;
  if (DWORD cause = PlanReplacement(name, &replacement); cause != 0) return FailedWith(cause);
  if (replacement.in_place) return ProbeCreate(name);
  return ProbeCreateIn(DirectoryPart(replacement.target));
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
