#include "file/console.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace talvorik::file {

namespace {

// The exit status of an interrupted run, for the signal handler.
volatile sig_atomic_t interrupt_exit_status = 0;

extern "C" void EndOnSigint(int) { ::_exit(interrupt_exit_status); }

// The terminal's sequences: cursor to the top left, erase the whole screen.
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

char** ArgumentsAsNames(int, char** argv) { return argv; }

void EndOnInterrupt(int interrupt_status) {
  interrupt_exit_status = interrupt_status;
  struct sigaction action {};
  action.sa_handler = EndOnSigint;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

void ShowOnClearedScreen(std::string_view text) {
  std::string shown(text);
  // One write, so that nothing else lands between the clear and the text.
  if (::isatty(STDERR_FILENO)) shown.insert(0, kClearScreen);
  WriteAll(STDERR_FILENO, shown);
}

}  // namespace talvorik::file
