/*
 * Gives the tests their scratch directories, file access, byte comparison and child processes.
 * File helpers report trouble as non-fatal GoogleTest failures and let the test go on. RunTool
 * puts the built binary in front of its arguments and hands over to RunProgram, which forks, sets
 * up the child, collects its output and reaps it. A while_running callback can use WaitFor to
 * watch that child, which leaves the exit status for RunProgram. For runs without root's rights,
 * RunAsUnprivileged builds a command line around a copy that the user nobody can reach.
 */
#include "support/test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

TempDir::TempDir() : path_(MakeScratchDirectory("talvorik-test")) {
  if (path_.empty()) ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
}

TempDir::~TempDir() { RemoveScratchDirectory(path_); }

void WriteFile(const std::string& path, const std::string& bytes) {
  if (!WriteWholeFile(path, bytes)) ADD_FAILURE() << "cannot write " << path;
}

// An unreadable file yields an empty string after the failure is noted, so a comparison that
// follows may fail as well.
std::string ReadFile(const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) ADD_FAILURE() << "cannot read " << path;
  return bytes.value_or(std::string());
}

// lstat does not follow links, so a symbolic link counts as existing even when its target is gone.
bool FileExists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// A directory that cannot be opened gives an empty list and no failure. The names are sorted
// because directory order is unspecified and the tests compare whole lists.
std::vector<std::string> ListDir(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

std::string Escaped(const std::string& bytes, std::size_t from, std::size_t to) {
  std::string text;
  to = std::min(to, bytes.size());
  for (std::size_t i = from; i < to; ++i) {
    // Unsigned, so that a byte such as 0xBA prints as \xBA; a negative char would be widened to
    // eight hex digits and overrun the format's two.
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    char buffer[8];
    if (c == '\r') text += "\\r";
    else if (c == '\n') text += "\\n";
    else if (c == 27) text += "\\e";
    else if (c == '\\') text += "\\\\";
    else if (c >= 32 && c < 127) text += static_cast<char>(c);
    else {
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      text += buffer;
    }
  }
  return text;
}

}  // namespace

testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual) {
  if (expected == actual) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  // Shows up to 40 bytes on either side of the difference: at offset 100 the context runs from 60
  // up to 140. When one string is the start of the other, the offset is the shorter one's length.
  const std::size_t from = at > 40 ? at - 40 : 0;
  return testing::AssertionFailure()
         << "bytes differ at offset " << at << " (expected " << expected.size()
         << " bytes, got " << actual.size() << ")\n"
         << "  expected: ..." << Escaped(expected, from, at + 40) << "...\n"
         << "  actual:   ..." << Escaped(actual, from, at + 40) << "...\n"
         << "  (context starts at offset " << from << ")";
}

bool ToolEnded(int pid) {
  siginfo_t info{};
  // WNOWAIT leaves the child to be reaped, so RunProgram's waitpid still gets its status. With
  // WNOHANG the call also succeeds for a running child, but si_pid then stays 0.
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

bool WaitFor(int pid, const std::function<bool()>& ready, std::chrono::milliseconds bound) {
  const auto give_up = std::chrono::steady_clock::now() + bound;
  while (!ready()) {
    // Asks once more, since the condition may have come true between the loop's test and the
    // child's end or the time limit.
    if (ToolEnded(pid) || std::chrono::steady_clock::now() > give_up) return ready();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::string ToolPath() { return TALVORIK_BINARY; }

namespace {

// The user and group nobody, as Debian numbers them.
constexpr char kNobodyId[] = "65534";

// Copies of programs in a directory every user may enter, for the runs as
// nobody; the directory goes when the test program ends.
class ProgramsForEveryone {
 public:
  ~ProgramsForEveryone() { RemoveScratchDirectory(dir_); }

  // The copy's path, made at the first call for each program; empty when
  // it cannot be made.
  std::string CopyOf(const std::string& program) {
    namespace fs = std::filesystem;
    // Found by the full path given. Only finished copies are noted, so a failed one is tried again
    // at the next call.
    if (auto known = copies_.find(program); known != copies_.end()) return known->second;
    std::error_code error;
    if (dir_.empty()) {
      dir_ = MakeScratchDirectory("talvorik-programs");
      // The scratch directory is made for its owner alone; nobody needs to enter it to run the
      // copy.
      if (dir_.empty() || ::chmod(dir_.c_str(), 0755) != 0) return std::string();
    }
    const std::string copy = dir_ + "/" + fs::path(program).filename().string();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing, error);
    if (error || ::chmod(copy.c_str(), 0755) != 0) return std::string();
    copies_[program] = copy;
    return copy;
  }

 private:
  std::string dir_;
  std::map<std::string, std::string> copies_;
};

ProgramsForEveryone& Programs() {
  // Built at first use and destroyed at normal program exit, which removes the copies.
  static ProgramsForEveryone programs;
  return programs;
}

}  // namespace

std::vector<std::string> RunAsUnprivileged(const std::string& program) {
  // Without root the program already runs unprivileged and is used in place. Root would pass the
  // permission checks that such tests count on.
  if (::geteuid() != 0) return {program};
  const std::string copy = Programs().CopyOf(program);
  if (copy.empty()) ADD_FAILURE() << "no copy of " << program << " that nobody may run";
  // The result is the start of an argv, to which the caller may append the program's arguments.
  // Clearing the groups drops root's supplementary ones, which changing the ids would leave.
  return {"/usr/bin/setpriv", std::string("--reuid=") + kNobodyId,
          std::string("--regid=") + kNobodyId, "--clear-groups", copy};
}

std::string WhyNoUnprivilegedRuns() {
  if (::geteuid() != 0) return std::string();
  // Checked before the probe, because RunAsUnprivileged would report a missing copy as a test
  // failure instead of a reason.
  if (Programs().CopyOf("/bin/true").empty())
    return "no directory under the temporary directory takes a program for nobody";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const RunResult probe = RunProgram(RunAsUnprivileged("/bin/true"), {.cwd = dir.path()});
  if (probe.status == 0) return std::string();
  return "the user nobody cannot run a program copied under the temporary directory (status " +
         std::to_string(probe.status) + "): " + probe.err;
}

RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options) {
  RunResult result;
  int out_pipe[2];
  int err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) {
    ADD_FAILURE() << "pipe failed";
    return result;
  }
  int tty_master = -1;
  int tty_slave = -1;
  if (options.stderr_tty && ::openpty(&tty_master, &tty_slave, nullptr, nullptr, nullptr) != 0) {
    ADD_FAILURE() << "openpty failed";
    return result;
  }
  pid_t pid = ::fork();
  if (pid == 0) {
    // _exit ends the child without running the test program's exit handlers or flushing its copied
    // buffers. A failed chdir and a failed execv both give status 127.
    if (::chdir(options.cwd.c_str()) != 0) ::_exit(127);
    int null_in = ::open("/dev/null", O_RDONLY);
    ::dup2(null_in, 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(options.stderr_tty ? tty_slave : err_pipe[1], 2);
    // With SIGXFSZ ignored, which lasts across exec, a write past the limit fails with EFBIG
    // instead of killing the program.
    if (options.max_file_size >= 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit{static_cast<rlim_t>(options.max_file_size),
                          static_cast<rlim_t>(options.max_file_size)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Close everything else so that the open-file limit counts only the
    // three standard descriptors.
    for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    if (options.max_open_files >= 0) {
      struct rlimit limit{static_cast<rlim_t>(options.max_open_files),
                          static_cast<rlim_t>(options.max_open_files)};
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    // Runs last, with the streams, directory and limits in place; a descriptor it opens without
    // close-on-exec is passed on to the program.
    if (options.before_exec) options.before_exec();
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // execv needs the closing null and does not search PATH, so argv[0] has to be a path.
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  // The parent gives up its copies of the writing ends; while it held them, the reads below would
  // never see the end of the output.
  if (tty_slave >= 0) ::close(tty_slave);
  // Nothing is read until this returns, so what the child writes meanwhile has to fit in the
  // pipes.
  if (options.while_running) options.while_running(pid);
  // Read both streams without letting either pipe fill up.
  std::string* targets[3] = {&result.out, &result.err, &result.err};
  // The indexes match targets, so the terminal's output joins err. Without a terminal only the
  // first two entries are polled.
  struct pollfd fds[3] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}, {tty_master, POLLIN, 0}};
  int open_count = tty_master >= 0 ? 3 : 2;
  int nfds = open_count;
  while (open_count > 0) {
    if (::poll(fds, static_cast<nfds_t>(nfds), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < nfds; ++i) {
      // A finished stream keeps its slot with descriptor -1, which poll ignores; that is why nfds
      // stays fixed while open_count falls.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        targets[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {  // EIO on a pty once the child is gone
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A signal is reported as 128 plus its number, as shells do: SIGKILL, 9, gives 137.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) result.status = 128 + WTERMSIG(status);
  return result;
}

RunResult RunTool(const std::vector<std::string>& args, const RunOptions& options) {
  std::vector<std::string> argv{ToolPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, options);
}
