// talvorik-refresh: keeps a board's menu screens what talvorik writes now,
// for the levels given or every level whose screens are there.
//
//   talvorik-refresh [OPTION]... CONFIG [LEVEL | FROM..TO]...

#include <cerrno>
#include <cstdio>
#include <string>

#include "cli/standard_options.h"
#include "file/file.h"
#include "refresh/refresh_options.h"
#include "refresh/refresh_run.h"
#include "run/config_reader.h"
#include "stop/failure.h"
#include "stop/interrupt.h"

using namespace talvorik;
using namespace talvorik::refresh;

namespace {

constexpr int kAllCurrent = 0;
constexpr int kNotCurrent = 1;  // --check found a screen that is not current

int UsageError(const std::string& problem) {
  std::fprintf(stderr, "talvorik-refresh: %s\n%s", problem.c_str(), RefreshTryHelp().c_str());
  return kRefreshTool.usage_status;
}

const char* ActionWord(stop::FileAction action) {
  switch (action) {
    case stop::FileAction::kRead: return "read";
    case stop::FileAction::kWrite: return "write";
    case stop::FileAction::kRemove: return "remove";
  }
  return "use";
}

// Names the file and the reason on standard error ("cannot write
// screens/MAIN20.CLR: No space left on device"); the status is the
// failure's error number.
int Report(const stop::Failure& failure) {
  std::fflush(stdout);
  std::string message = std::string("cannot ") + ActionWord(failure.action) + " " + failure.path;
  if (failure.os_errno != 0) message += ": " + file::SystemReason(failure.os_errno);
  std::fprintf(stderr, "talvorik-refresh: %s\n", message.c_str());
  return failure.error;
}

// Standard output that did not take every line is a file that could not be
// written.
int FinishOutput() {
  if (std::fflush(stdout) == 0) return 0;
  const int cause = errno;
  const file::Status status{file::ErrorNumber(cause, file::FileOp::kOther, "standard output"),
                           cause};
  return Report(file::FailureOf(status, stop::CodeLocation{}, "standard output",
                                stop::FileAction::kWrite));
}

void TellNoLevels(const shared::RunConfig& config) {
  std::fprintf(stderr,
               "talvorik-refresh: no screen of a menu switched on is in \"%s\", so no "
               "level is refreshed; name the levels, for example 0..255\n",
               config.ScreenDir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe on standard output makes the write fail instead of
  // ending the process between two renames.
  stop::IgnoreClosedPipes();
  RefreshOptions options;
  if (const std::string problem = ParseRefreshOptions(argc, argv, &options); !problem.empty())
    return UsageError(problem);
  if (options.help) return cli::AnswerHelp(kRefreshTool);
  if (options.version) return cli::AnswerVersion(kRefreshTool);

  shared::RunConfig config;
  if (stop::Failure failure = run::ReadConfig(options.config_file, &config); !failure.ok())
    return Report(failure);
  RefreshRequest request{options.levels, options.check, options.quiet};
  if (request.levels.empty()) {
    if (stop::Failure failure = LevelsWithScreens(config, &request.levels); !failure.ok())
      return Report(failure);
    if (request.levels.empty()) TellNoLevels(config);
  }
  RefreshOutcome outcome;
  if (stop::Failure failure = RefreshScreens(config, request, &outcome); !failure.ok())
    return Report(failure);
  if (const int status = FinishOutput(); status != 0) return status;
  return options.check && outcome.not_current > 0 ? kNotCurrent : kAllCurrent;
}
