/*
 * Gathers a tool's output and messages into checked writes. Write records the first failure in the
 * Output, later calls see it and do nothing, and OutputStatus, called after the last write,
 * reports it and gives the exit status.
 */
#include "cli/tool_output.h"

#include "cli/shown_bytes.h"

namespace talvorik::cli {

// The C library's text mode wrote CR LF on Windows; the tools keep that.
#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

void Write(Output* out, std::string_view bytes) {
  // Writing on after a failure could leave a gap in the output and would overwrite the first
  // error.
  if (out->error != 0 || bytes.empty()) return;
  const file::Status status = file::WriteAllBytes(out->file, bytes);
  out->error = status.error;
  out->os_errno = status.os_errno;
}

void WriteLine(Output* out, std::string_view line) { WriteLines(out, {std::string(line)}); }

void WriteLines(Output* out, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append(kLineEnd);
  Write(out, text);
}

void Tell(std::string_view tool, std::string_view message) {
  // Only the message is escaped, and before TellMore adds the line end, which would otherwise be
  // shown as \x0A.
  TellMore(std::string(tool) + ": " + Shown(std::string(message)));
}

void TellMore(std::string_view line) {
  (void)file::WriteAllBytes(file::StandardError(), std::string(line).append(kLineEnd));
}

int OutputStatus(std::string_view tool, const Output& out) {
  if (out.error != 0)
    Tell(tool, "cannot write standard output: " + file::SystemReason(out.os_errno));
  return out.error;
}

}  // namespace talvorik::cli
