/*
 * Opens the directory that the run would lock, asks who holds the lock, and turns a held lock into
 * a single finding on the configuration's screen directory line. The answer describes one moment
 * only: the lock may be taken or released right after the test.
 */
#include "lint/lock_check.h"

#include <string>

#include "file/file.h"
#include "run/config_lines.h"
#include "run/run_lock.h"

namespace talvorik::lint {

namespace {

// n must not be negative, since the cast would make a huge number of it.
std::string Seconds(long long n) {
  return Number(static_cast<std::size_t>(n)) + (n == 1 ? " second" : " seconds");
}

}  // namespace

std::vector<Finding> CheckScreenDirectoryLock(const LintedConfig& linted) {
  const std::string directory = run::LockedDirectory(linted.config.ScreenDir);
  file::File file;
  if (file::OpenDirectory(directory, &file) != 0) return {};
  file::LockHolder holder;
  const int tested = file::FindLockHolder(file, &holder);  // only tested: released at return
  if (tested != 0 || !holder.held) return {};
  // A pid of 0 or less names no process, so the message stays general.
  const std::string by =
      holder.pid > 0 ? "process " + std::to_string(holder.pid) : "another process";
  const long long wait = run::LockWait().count();
  const std::string run = wait == 0 ? "a run started now does not wait for it and writes"
                                    : "a run started now waits for it at most " +
                                          Seconds(wait) + ", then writes";
  return {{linted.file, run::kScreenDirLine,
           "the screen directory " + Quoted(directory) + " is locked right now by " + by +
               ": " + run + " its screens without the lock"}};
}

}  // namespace talvorik::lint
