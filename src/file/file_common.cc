// The parts of the file layer that are the same on every system.
#include "file/file.h"

#include <cstdio>
#include <sstream>

namespace talvorik::file {

std::string CutFileName(std::string name) {
  if (name.size() > kFileNameLimit) name.resize(kFileNameLimit);
  return name;
}

stop::Failure FailureOf(int error_number, stop::CodeLocation where,
                        const File& file) {
  if (error_number == 0) return stop::NoFailure();
  return stop::Failure{error_number, where, file.os_errno, file.path};
}

int LockHolderIn(const std::string& proc_locks, unsigned device_major,
                 unsigned device_minor, unsigned long inode) {
  // The kernel names a file as "%02x:%02x:%lu": device major and minor in
  // hexadecimal, then the inode number.
  char file_name[64];
  std::snprintf(file_name, sizeof file_name, "%02x:%02x:%lu", device_major,
                device_minor, inode);
  std::istringstream lines(proc_locks);
  std::string line;
  while (std::getline(lines, line)) {
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10954078 0 EOF"; a process
    // waiting for that lock follows as "1: -> FLOCK ...".
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, name;
    fields >> number >> kind >> mode >> access >> pid >> name;
    if (kind != "FLOCK" || access != "WRITE" || name != file_name) continue;
    int value = 0;
    for (char digit : pid) {
      if (digit < '0' || digit > '9' || value > 99999999) return 0;
      value = value * 10 + (digit - '0');
    }
    return value;
  }
  return 0;
}

}  // namespace talvorik::file
