// Helpers shared by the tests, on top of support/files.h (which the fuzz
// targets share): temporary directories, whole files as bytes, byte-exact
// comparison with a readable diff, and running the built tool.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/files.h"

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes bytes to path, replacing it; creates missing parent directories.
void WriteFile(const std::string& path, const std::string& bytes);

// The whole file as bytes; fails the test when it cannot be read.
std::string ReadFile(const std::string& path);

bool FileExists(const std::string& path);

// Names of the entries of a directory, sorted, without "." and "..".
std::vector<std::string> ListDir(const std::string& path);

// Success when the two byte strings are equal; otherwise the first offset
// where they differ, both lengths and escaped context around it.
testing::AssertionResult SameBytes(const std::string& expected,
                                   const std::string& actual);

// The tool's outcome: exit status (or 128 + signal), standard output and
// standard error.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

struct RunOptions {
  std::string cwd;             // where the tool runs; required
  long max_open_files = -1;    // RLIMIT_NOFILE when >= 0
  long max_file_size = -1;     // RLIMIT_FSIZE in bytes when >= 0 (SIGXFSZ ignored)
  bool stderr_tty = false;     // standard error on a pseudo-terminal
  // Called with the tool's process id as soon as it has started, before its
  // output is collected; the tool runs meanwhile. It must not reap the tool.
  std::function<void(int pid)> while_running = nullptr;
  // Called in the tool's own process right before it is executed, to set
  // what the tool inherits: environment variables, the signal mask.
  std::function<void()> before_exec = nullptr;
};

// Runs the built talvorik with the arguments (argv[0] excluded).
RunResult RunTool(const std::vector<std::string>& args, const RunOptions& options);

// Runs any program with the arguments (argv[0] included).
RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options);

// True once the tool started as pid has ended; it is left for its runner
// to reap.
bool ToolEnded(int pid);

// A bound far beyond any real run, which takes milliseconds, and far below
// the suite's limit: a wait this long means the tool hangs, and the test
// fails in seconds.
inline constexpr std::chrono::seconds kLongestRun{10};

// Waits until ready() holds, the tool has ended or bound has passed, and
// yields ready(); the bound keeps a broken tool from hanging the test.
bool WaitFor(int pid, const std::function<bool()>& ready,
             std::chrono::milliseconds bound = kLongestRun);

// The path of the built talvorik.
std::string ToolPath();

// The argv start that runs a built program so that permission bits stop
// it: the program itself when the tests do not run as root; as root, which
// permission bits do not stop, setpriv as the user nobody and a copy of the
// program in a directory every user may enter, since the build tree may
// stand where nobody cannot (under a home directory of mode 0700). The copy
// lasts as long as the test program. Fails the test when no copy can be
// made; WhyNoUnprivilegedRuns says beforehand whether nobody can run one.
std::vector<std::string> RunAsUnprivileged(const std::string& program);

// The empty text when RunAsUnprivileged's programs start, else why not.
std::string WhyNoUnprivilegedRuns();
