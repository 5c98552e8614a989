#include "file/directory_entries.h"

#include <windows.h>

#include "file/file.h"
#include "file/file_side.h"

namespace talvorik::file {

namespace {

// The search pattern of every entry of the directory path.
std::string EveryEntryOf(const std::string& path) {
  std::string pattern = path.empty() ? std::string(".") : path;
  const char last = pattern.back();
  if (last != '\\' && last != '/' && last != ':') pattern += '\\';
  return pattern + "*";
}

}  // namespace

int ListDirectory(const std::string& path, std::vector<std::string>* names,
                  int* os_errno) {
  names->clear();
  *os_errno = 0;
  if (HoldsNul(path)) return RefuseName(os_errno);
  WIN32_FIND_DATAA entry;
  const HANDLE search = ::FindFirstFileA(EveryEntryOf(path).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD cause = ::GetLastError();
    // The root of a drive has no "." entry: an empty one finds nothing.
    if (cause == ERROR_FILE_NOT_FOUND) return 0;
    *os_errno = static_cast<int>(cause);
    return ErrorNumber(*os_errno, FileOp::kRead, path);
  }
  do {
    if (!IsDotEntry(entry.cFileName)) names->emplace_back(entry.cFileName);
  } while (::FindNextFileA(search, &entry));
  const DWORD cause = ::GetLastError();
  ::FindClose(search);
  if (cause == ERROR_NO_MORE_FILES) return 0;
  *os_errno = static_cast<int>(cause);
  return ErrorNumber(*os_errno, FileOp::kRead, path);
}

}  // namespace talvorik::file
