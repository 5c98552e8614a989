// How every tool writes: standard output through the file layer, checked, and messages on standard
// error in the one form "TOOL: MESSAGE".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file/file.h"

namespace talvorik::cli {

// A tool's standard output. The first write that fails is kept and nothing is written after it, so
// that the tool can tell the failure once at its end.
struct Output {
  file::Stream file = file::StandardOutput();
  int error = 0;     // the error number of the first failed write, 0 while none
  int os_errno = 0;  // the system's code behind it
};

// Writes bytes as they stand, unless a write failed before.
void Write(Output* out, std::string_view bytes);

// Writes line and the system's line end (CR LF on Windows), as Write.
void WriteLine(Output* out, std::string_view line);

// The lines, each with the line end, in one write.
void WriteLines(Output* out, const std::vector<std::string>& lines);

// Writes "TOOL: MESSAGE" and the line end on standard error, the message shown as Shown shows
// bytes, so that no control byte reaches the sysop's terminal. A failed write is dropped: there is
// nowhere left to tell.
void Tell(std::string_view tool, std::string_view message);

// Writes the tool's own line and the line end on standard error, as Tell.
void TellMore(std::string_view line);

// 0 when every write to out went through. Otherwise tells "cannot write standard output: REASON"
// and returns the error number of the failed write (101 for a full disk), the tool's exit status.
[[nodiscard]] int OutputStatus(std::string_view tool, const Output& out);

}  // namespace talvorik::cli
