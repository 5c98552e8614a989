#include "stop/failure_stop.h"

#include <unistd.h>

#include <cstdio>

namespace talvorik::stop {

std::string FailureReport(int error_number, CodeLocation where) {
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n",
                error_number, where.unit, where.place);
  return text;
}

void FailureStop(int error_number, CodeLocation where) {
  const std::string report = FailureReport(error_number, where);
  // Nothing useful can be done if standard output itself fails; the exit
  // status still carries the error number (SIGPIPE is ignored for the whole
  // run, see SetUpSignals).
  std::size_t done = 0;
  while (done < report.size()) {
    ssize_t n = ::write(STDOUT_FILENO, report.data() + done, report.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::_exit(error_number);
}

void NormalEnd() { ::_exit(0); }

}  // namespace talvorik::stop
