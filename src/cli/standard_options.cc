/*
 * Answers a command line that consists of one standard option and leaves the rest to the caller.
 * AnswerStandardOption picks the text, and both texts pass through Answer, which alone writes and
 * chooses the exit status.
 */
#include "cli/standard_options.h"

#include "cli/version.h"
#include "file/file.h"

namespace talvorik::cli {

namespace {

constexpr int kAnswered = 0;

int Answer(const ToolDescription& tool, const std::string& text) {
  // The write is checked so that a full disk or closed output does not end in status 0.
  const file::Status written = file::WriteAllBytes(file::StandardOutput(), text);
  if (written.ok()) return kAnswered;
  const std::string reason = std::string(tool.name) +
                             ": cannot write to standard output: " +
                             file::SystemReason(written.os_errno) + "\n";
  (void)file::WriteAllBytes(file::StandardError(), reason);  // nowhere left to tell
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
  // Also keeps argv[1] from being read when there is no argument.
  if (argc != 2) return std::nullopt;
  const std::string option = argv[1];
  if (option == "--help" || option == "-h") return AnswerHelp(tool);
  if (option == "--version") return AnswerVersion(tool);
  return std::nullopt;
}

}  // namespace talvorik::cli
