// talvorik: writes the colour and plain menu screens of one security level.
//
//   talvorik <config file> <sec level>
//   talvorik --help | -h | --version

#include "cli/command_line.h"
#include "cli/tool_output.h"
#include "file/file.h"
#include "run/config_reader.h"
#include "run/run_sequence.h"
#include "stop/interrupt.h"

using namespace talvorik;

namespace {

// A wrong invocation must not look like success.
constexpr int kUsageStatus = 1;

constexpr cli::ToolDescription kTalvorik = {
    "talvorik",
    "Usage: talvorik CONFIG-FILE SEC-LEVEL\n"
    "Writes the colour (.CLR) and plain (.BBS) menu screens of the security\n"
    "level SEC-LEVEL for every menu that CONFIG-FILE switches on.\n"
    "\n"
    "  CONFIG-FILE  the 28-line configuration file; it, the directories it\n"
    "               names and the run record are relative to the current\n"
    "               directory\n"
    "  SEC-LEVEL    the level, kept as typed: it is part of every screen name\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Exit status: 0 when the run ended normally, 1 for a wrong command line,\n"
    "otherwise the error number NNN of the one line on standard output\n"
    "\"Runtime error NNN at XXXX:XXXX.\". To learn which file failed, and what\n"
    "talvorik does silently, run talvorik-lint CONFIG-FILE SEC-LEVEL in the\n"
    "same directory.\n"
    "\n"
    "Manual: man talvorik\n",
    {}};

}  // namespace

int main(int argc, char** argv) {
  argv = file::ArgumentsAsNames(argc, argv);
  stop::SetUpSignals();
  // An answer that standard output did not take ends as a wrong command line.
  if (const auto status = cli::AnswerLoneOption(argc, argv, kTalvorik))
    return *status == 0 ? 0 : kUsageStatus;
  if (argc != 3) {
    file::ShowOnClearedScreen(
        "Invalid parameters. The command line is:\r\n"
        "\"TALVORIK <config file> <sec level>\"\r\n");
    return kUsageStatus;
  }
  const run::RunEnd end = run::RunGenerator(argv[1], run::LevelTextOf(argv[2]));
  // The status carries the error number even when standard output cannot take the report (SIGPIPE
  // is ignored for the whole run).
  cli::Output out;
  cli::Write(&out, end.failure.ok() ? "" : stop::FailureReport(end.failure));
  return end.failure.error;  // 0 for a normal end, or the existing-screen check's stop
}
