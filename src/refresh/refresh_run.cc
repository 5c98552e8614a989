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

stop::Failure ClearLeftovers(const shared::RunConfig& config, const RefreshRequest& request,
                       RefreshOutcome* outcome) {
  ScreenDirectory directory;
  if (stop::Failure failure = ReadScreenDirectory(config, &directory); !failure.ok())
    return failure;
  for (const Leftover& leftover : FindLeftovers(config, directory)) {
    ++outcome->leftovers;
    const std::string left_by =
        " (left by process " + std::to_string(leftover.pid) + ", which is gone)";
    if (request.check) {
      PrintLine(request, leftover.path + ": would be removed" + left_by);
      continue;
    }
    if (stop::Failure failure = RemoveLeftover(leftover.path); !failure.ok()) return failure;
    PrintLine(request, leftover.path + ": removed" + left_by);
  }
  return stop::NoFailure();
}

void TellSharedName(const ScreenVerdict& verdict) {
  std::fflush(stdout);
  std::fprintf(stderr,
               "talvorik-refresh: %s: the colour and plain screens of level %s have "
               "this one name (cut to 79 bytes), so it is left to talvorik\n",
               verdict.path.c_str(), verdict.level_text.c_str());
}

// The screens of the levels that are not current, in the order of the
// levels and of a run; a shared name is told and left out.
stop::Failure ScreensNotCurrent(Composer* composer, const RefreshRequest& request,
                          std::vector<ScreenVerdict>* not_current) {
  std::vector<ScreenVerdict> verdicts;
  for (const std::string& level : request.levels) {
    verdicts.clear();
    if (stop::Failure failure = AssessLevel(composer, level, &verdicts); !failure.ok())
      return failure;
    for (ScreenVerdict& verdict : verdicts) {
      if (verdict.state == ScreenState::kSharedName) TellSharedName(verdict);
      if (verdict.state == ScreenState::kCurrent || verdict.state == ScreenState::kSharedName)
        continue;
      not_current->push_back(std::move(verdict));
    }
  }
  return stop::NoFailure();
}

// Writes the screens, and tells each one that was. Two levels never give a
// screen one name: a cut to 79 bytes that reaches into the level text takes
// the extension off as well, and such shared names are left out.
stop::Failure WriteScreens(const std::vector<ScreenVerdict>& screens, const RefreshRequest& request,
                     RefreshOutcome* outcome) {
  std::vector<ScreenWrite> writes;
  for (const ScreenVerdict& screen : screens) writes.push_back({screen.path, *screen.wanted});
  const stop::Failure failure = ReplaceScreenFiles(writes, &outcome->written);
  for (std::size_t i = 0; i < outcome->written; ++i)
    PrintLine(request, screens[i].path + ": written (was " + StateWords(screens[i].state) + ")");
  return failure;
}

}  // namespace

stop::Failure RefreshScreens(const shared::RunConfig& config, const RefreshRequest& request,
                       RefreshOutcome* outcome) {
  *outcome = RefreshOutcome{};
  if (stop::Failure failure = ClearLeftovers(config, request, outcome); !failure.ok())
    return failure;
  Composer composer;
  if (stop::Failure failure = StartComposer(config, &composer); !failure.ok()) return failure;
  std::vector<ScreenVerdict> not_current;
  if (stop::Failure failure = ScreensNotCurrent(&composer, request, &not_current); !failure.ok())
    return failure;
  outcome->not_current = not_current.size();
  if (!request.check) return WriteScreens(not_current, request, outcome);
  for (const ScreenVerdict& screen : not_current)
    PrintLine(request, screen.path + ": would be written (is " + StateWords(screen.state) + ")");
  return stop::NoFailure();
}

stop::Failure LevelsWithScreens(const shared::RunConfig& config, std::vector<std::string>* levels) {
  ScreenDirectory directory;
  if (stop::Failure failure = ReadScreenDirectory(config, &directory); !failure.ok())
    return failure;
  *levels = LevelsInUse(config, directory);
  return stop::NoFailure();
}

}  // namespace talvorik::refresh
