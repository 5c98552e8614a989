/*
 * Collects a directory's names through opendir and readdir, turning a failure of either into an
 * error number.
 */
#include "file/directory_entries.h"

#include <dirent.h>

#include <cerrno>

#include "file/file.h"
#include "file/file_side.h"

namespace talvorik::file {

int ListDirectory(const std::string& path, std::vector<std::string>* names,
                  int* os_errno) {
  names->clear();
  *os_errno = 0;
  // The system would list the directory the part before the NUL names.
  if (HoldsNul(path)) return RefuseName(os_errno);
  DIR* directory = ::opendir(path.c_str());
  if (directory == nullptr) {
    *os_errno = errno;
    return ErrorNumber(*os_errno, FileOp::kRead, path);
  }
  for (;;) {
    // readdir returns null both at the end and on failure; only errno, cleared before each call,
    // tells them apart.
    errno = 0;
    const struct dirent* entry = ::readdir(directory);
    if (entry == nullptr) break;
    if (!IsDotEntry(entry->d_name)) names->emplace_back(entry->d_name);
  }
  // Saved first because closedir may change errno. After a failed read, *names keeps what was
  // gathered.
  const int read_errno = errno;
  ::closedir(directory);
  if (read_errno == 0) return 0;
  *os_errno = read_errno;
  return ErrorNumber(read_errno, FileOp::kRead, path);
}

}  // namespace talvorik::file
