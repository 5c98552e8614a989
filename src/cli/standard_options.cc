#include "cli/standard_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/version.h"

namespace talvorik::cli {

namespace {

constexpr int kAnswered = 0;

// Writes all of text to fd; returns 0 or the errno value of the write that
// failed (ENOSPC for a write that took nothing).
int WriteWhole(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int Answer(const ToolDescription& tool, const std::string& text) {
  const int cause = WriteWhole(STDOUT_FILENO, text);
  if (cause == 0) return kAnswered;
  const std::string reason = std::string(tool.name) +
                             ": cannot write to standard output: " +
                             std::strerror(cause) + "\n";
  (void)WriteWhole(STDERR_FILENO, reason);  // nowhere left to tell
  return tool.usage_status;
}

}  // namespace

const char* ProjectVersion() { return kProjectVersion; }

std::string VersionLine(const ToolDescription& tool) {
  return std::string(tool.name) + " " + ProjectVersion() + "\n";
}

int AnswerHelp(const ToolDescription& tool) { return Answer(tool, tool.help); }

int AnswerVersion(const ToolDescription& tool) { return Answer(tool, VersionLine(tool)); }

std::optional<int> AnswerStandardOption(int argc, char** argv,
                                        const ToolDescription& tool) {
  if (argc != 2) return std::nullopt;
  const std::string option = argv[1];
  if (option == "--help" || option == "-h") return AnswerHelp(tool);
  if (option == "--version") return AnswerVersion(tool);
  return std::nullopt;
}

}  // namespace talvorik::cli
