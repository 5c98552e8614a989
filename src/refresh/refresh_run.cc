#include "refresh/refresh_run.h"

#include <cstdio>

#include "refresh/screen_directory.h"
#include "refresh/screen_file.h"
#include "refresh/screen_health.h"

namespace talvorik::refresh {

namespace {

void PrintLine(const RefreshRequest& request, const std::string& line) {
  if (request.quiet) return;
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

Failure ClearLeftovers(const shared::RunConfig& config, const RefreshRequest& request,
                       RefreshOutcome* outcome) {
  ScreenDirectory directory;
  if (Failure failure = ReadScreenDirectory(config, &directory); Failed(failure))
    return failure;
  for (const Leftover& leftover : FindLeftovers(config, directory)) {
    ++outcome->leftovers;
    const std::string left_by =
        " (left by process " + std::to_string(leftover.pid) + ", which is gone)";
    if (request.check) {
      PrintLine(request, leftover.path + ": would be removed" + left_by);
      continue;
    }
    if (Failure failure = RemoveLeftover(leftover.path); Failed(failure)) return failure;
    PrintLine(request, leftover.path + ": removed" + left_by);
  }
  return Failure{};
}

void TellSharedName(const ScreenVerdict& verdict) {
  std::fflush(stdout);
  std::fprintf(stderr,
               "talvorik-refresh: %s: the colour and plain screens of level %s have "
               "this one name (cut to 79 bytes), so it is left to talvorik\n",
               verdict.path.c_str(), verdict.level_text.c_str());
}

// Writes or tells one screen that is not current.
Failure Mend(const ScreenVerdict& verdict, const RefreshRequest& request,
             RefreshOutcome* outcome) {
  ++outcome->not_current;
  const std::string state = StateWords(verdict.state);
  if (request.check) {
    PrintLine(request, verdict.path + ": would be written (is " + state + ")");
    return Failure{};
  }
  if (Failure failure = ReplaceScreenFile(verdict.path, *verdict.wanted); Failed(failure))
    return failure;
  ++outcome->written;
  PrintLine(request, verdict.path + ": written (was " + state + ")");
  return Failure{};
}

}  // namespace

Failure RefreshScreens(const shared::RunConfig& config, const RefreshRequest& request,
                       RefreshOutcome* outcome) {
  *outcome = RefreshOutcome{};
  if (Failure failure = ClearLeftovers(config, request, outcome); Failed(failure))
    return failure;
  Composer composer;
  if (Failure failure = StartComposer(config, &composer); Failed(failure)) return failure;
  std::vector<ScreenVerdict> verdicts;
  for (const std::string& level : request.levels) {
    verdicts.clear();
    if (Failure failure = AssessLevel(&composer, level, &verdicts); Failed(failure))
      return failure;
    for (const ScreenVerdict& verdict : verdicts) {
      if (verdict.state == ScreenState::kCurrent) continue;
      if (verdict.state == ScreenState::kSharedName) {
        TellSharedName(verdict);
        continue;
      }
      if (Failure failure = Mend(verdict, request, outcome); Failed(failure)) return failure;
    }
  }
  return Failure{};
}

Failure LevelsWithScreens(const shared::RunConfig& config, std::vector<std::string>* levels) {
  ScreenDirectory directory;
  if (Failure failure = ReadScreenDirectory(config, &directory); Failed(failure))
    return failure;
  *levels = LevelsInUse(config, directory);
  return Failure{};
}

}  // namespace talvorik::refresh
