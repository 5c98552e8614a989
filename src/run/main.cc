// talvorik: writes the colour and plain menu screens of one security level.
//
//   talvorik <config file> <sec level>
//   talvorik --help | -h | --version

#include <string>

#include "cli/command_line.h"
#include "cli/tool_output.h"
#include "file/file.h"
#include "run/config_reader.h"
#include "run/run_sequence.h"
#include "stop/failure.h"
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

// Writes the failure's report on standard output and gives the exit status
// that carries its error number. Nothing useful can be done if standard
// output itself fails; the status still tells (SIGPIPE is ignored for the
// whole run, see stop::SetUpSignals).
int Reported(const stop::Failure& failure) {
  cli::Output out;
  cli::Write(&out, stop::FailureReport(failure));
  return failure.error;
}

}  // namespace

int main(int argc, char** argv) {
  argv = file::ArgumentsAsNames(argc, argv);
  stop::SetUpSignals();
  // An answer that standard output did not take ends as a wrong command line.
  if (const auto status = cli::AnswerLoneOption(argc, argv, kTalvorik))
    return *status == 0 ? 0 : kUsageStatus;
  if (argc != 3) {
    run::ShowUsage();
    return kUsageStatus;
  }
  const std::string level_text = run::LevelTextOf(argv[2]);
  const run::RunEnd end = run::RunGenerator(argv[1], level_text);
  if (!end.failure.ok()) return Reported(end.failure);
  return 0;  // a normal end, or the existing-screen check's stop
}
