// talvorik-refresh: keeps a board's menu screens what talvorik writes now.
#include <string>

#include "cli/command_line.h"
#include "cli/tool_output.h"
#include "file/file.h"
#include "refresh/refresh_options.h"
#include "refresh/refresh_run.h"
#include "run/config_reader.h"
#include "stop/failure.h"
#include "stop/interrupt.h"

using namespace talvorik;
using namespace talvorik::refresh;

namespace {

constexpr int kNotCurrent = 1;  // --check found a screen that is not current

// Names the file and the reason on standard error ("cannot write screens/MAIN20.CLR: No space left
// on device"); returns the error number.
int Report(const stop::Failure& failure) {
  static constexpr const char* kActions[] = {"read", "write", "remove"};  // by stop::FileAction
  std::string message =
      "cannot " + std::string(kActions[static_cast<int>(failure.action)]) + " " + failure.path;
  if (failure.os_errno != 0) message += ": " + file::SystemReason(failure.os_errno);
  cli::Tell(kRefreshTool.name, message);
  return failure.error;
}

}  // namespace

int main(int argc, char** argv) {
  argv = file::ArgumentsAsNames(argc, argv);  // a level's bytes name screens, as talvorik's do
  // A closed pipe on standard output fails a write instead of ending the process between two
  // renames.
  stop::IgnoreClosedPipes();
  const cli::CommandLine line = cli::ReadCommandLine(argc, argv, kRefreshTool);
  RefreshOptions options;
  const std::string problem = ReadRefreshOptions(line, &options);
  if (const auto status = cli::AnswerCommandLine(kRefreshTool, line, problem)) return *status;

  shared::RunConfig config;
  if (stop::Failure failure = run::ReadConfig(options.config_file, &config); !failure.ok())
    return Report(failure);
  RefreshRequest request{options.levels, options.check, options.quiet, options.leftover_minutes};
  if (request.levels.empty()) {
    if (stop::Failure failure = LevelsWithScreens(config, &request.levels); !failure.ok())
      return Report(failure);
    if (request.levels.empty())
      cli::Tell(kRefreshTool.name, "no screen of a menu switched on is in \"" + config.ScreenDir +
                                       "\", so no level is refreshed; name the levels, for "
                                       "example 0..255");
  }
  cli::Output out;
  RefreshOutcome outcome;
  if (stop::Failure failure = RefreshScreens(config, request, &out, &outcome); !failure.ok())
    return Report(failure);
  if (const int status = cli::OutputStatus(kRefreshTool.name, out)) return status;
  return options.check && outcome.not_current > 0 ? kNotCurrent : 0;
}
