/*
 * Brings the screens of the requested levels up to date: it clears leftover temporary files,
 * assesses all the levels, and then writes the screens that are not current. Assessment ends
 * before the first write, so a failure in it leaves the screens untouched, though leftovers may
 * already be gone. With check set the same steps run, but lines saying what would be done take the
 * place of the changes. RefreshOutcome carries the counts to the caller, and the first failure
 * ends the run.
 */
#include "refresh/refresh_run.h"

#include "board/screen_directory.h"
#include "board/screen_file.h"
#include "board/screen_health.h"
#include "cli/shown_bytes.h"
#include "cli/tool_output.h"

namespace talvorik::refresh {

namespace {

constexpr const char* kRefresh = "talvorik-refresh";

// "PATH: WHAT", the path shown as every message shows bytes.
std::string ScreenLine(const std::string& path, const std::string& what) {
  return cli::Shown(path) + ": " + what;
}

// quiet silences the lines of a check as well; the caller then learns the result from the outcome
// alone. Messages sent through cli::Tell do not pass here and still appear.
void Print(const RefreshRequest& request, cli::Output* out, const std::vector<std::string>& lines) {
  if (!request.quiet) cli::WriteLines(out, lines);
}

stop::Failure ClearLeftovers(const shared::RunConfig& config, const RefreshRequest& request,
                             cli::Output* out, RefreshOutcome* outcome) {
  board::ScreenDirectory directory;
  if (stop::Failure failure = board::ReadScreenDirectory(config, &directory); !failure.ok())
    return failure;
  for (const board::Leftover& leftover :
       board::FindLeftovers(config, directory, request.leftover_minutes)) {
    const std::string left_by =
        " (left by " + board::LeftBy(leftover, request.leftover_minutes) + ")";
    // Whether the file may be removed is decided first, so one that may not is "left alone" with
    // and without check.
    const char* done = !leftover.removable ? "left alone"
                       : request.check     ? "would be removed"
                                           : "removed";
    // The removal comes before the line is printed, so "removed" is told only of a file whose
    // removal succeeded.
    if (leftover.removable && !request.check)
      if (stop::Failure failure = board::RemoveLeftover(leftover.path); !failure.ok())
        return failure;
    // Counts the removable files, so with check set it is the number that would be removed.
    outcome->leftovers += leftover.removable ? 1 : 0;
    Print(request, out, {ScreenLine(leftover.path, done + left_by)});
  }
  return stop::NoFailure();
}

void TellSharedName(const board::ScreenVerdict& verdict) {
  cli::Tell(kRefresh, verdict.path + ": the colour and plain screens of level " +
                          verdict.level_text +
                          " have this one name (cut to 79 bytes), so it is left to talvorik");
}

// The screens of the levels that are not current, in the order of the levels and of a run; a shared
// name is told and left out.
stop::Failure ScreensNotCurrent(board::Composer* composer, const RefreshRequest& request,
                                std::vector<board::ScreenVerdict>* not_current) {
  std::vector<board::ScreenVerdict> verdicts;
  for (const std::string& level : request.levels) {
    // After a level the list still holds verdicts that were moved from, so it is emptied before
    // the next level is assessed.
    verdicts.clear();
    if (stop::Failure failure = board::AssessLevel(composer, level, &verdicts); !failure.ok())
      return failure;
    for (board::ScreenVerdict& verdict : verdicts) {
      // A shared name is told even under quiet, but it does not enter not_current, so on its own
      // it does not make a check report screens that are not current.
      if (verdict.state == board::ScreenState::kSharedName) TellSharedName(verdict);
      if (verdict.state == board::ScreenState::kCurrent ||
          verdict.state == board::ScreenState::kSharedName)
        continue;
      not_current->push_back(std::move(verdict));
    }
  }
  return stop::NoFailure();
}

// Writes the screens, and tells each one that was. Two levels never give a screen one name: a cut
// to 79 bytes that reaches into the level text takes the extension off as well, and such shared
// names are left out.
stop::Failure WriteScreens(const std::vector<board::ScreenVerdict>& screens,
                           const RefreshRequest& request, cli::Output* out,
                           RefreshOutcome* outcome) {
  // Has the same order as screens. The loop below relies on this: it takes the first
  // outcome->written entries as the ones that were replaced.
  std::vector<board::ScreenWrite> writes;
  writes.reserve(screens.size());
  for (const board::ScreenVerdict& screen : screens)
    writes.push_back({screen.path, *screen.wanted});
  // The failure is held back until the lines are printed, because screens written before it stay
  // written. If the fourth of five fails, three lines are printed and then the failure is
  // returned.
  stop::Failure failure = board::ReplaceScreenFiles(writes, &outcome->written);
  std::vector<std::string> lines;
  lines.reserve(outcome->written);
  for (std::size_t i = 0; i < outcome->written; ++i)
    lines.push_back(ScreenLine(
        screens[i].path, std::string("written (was ") + board::StateWords(screens[i].state) + ")"));
  Print(request, out, lines);
  return failure;
}

}  // namespace

stop::Failure RefreshScreens(const shared::RunConfig& config, const RefreshRequest& request,
                             cli::Output* out, RefreshOutcome* outcome) {
  *outcome = RefreshOutcome{};
  if (stop::Failure failure = ClearLeftovers(config, request, out, outcome); !failure.ok())
    return failure;
  // One composer serves all the levels, and it has to be started before the first of them is
  // assessed.
  board::Composer composer;
  if (stop::Failure failure = board::StartComposer(config, &composer); !failure.ok())
    return failure;
  std::vector<board::ScreenVerdict> not_current;
  if (stop::Failure failure = ScreensNotCurrent(&composer, request, &not_current); !failure.ok())
    return failure;
  // Set before any writing, so after a run without check it still tells how many screens were
  // found not current, not how many remain so.
  outcome->not_current = not_current.size();
  if (!request.check) return WriteScreens(not_current, request, out, outcome);
  std::vector<std::string> lines;
  lines.reserve(not_current.size());
  for (const board::ScreenVerdict& screen : not_current)
    lines.push_back(ScreenLine(
        screen.path, std::string("would be written (is ") + board::StateWords(screen.state) + ")"));
  Print(request, out, lines);
  return stop::NoFailure();
}

// Only reads the directory. On success the previous content of *levels is replaced; on failure it
// is left as it was.
stop::Failure LevelsWithScreens(const shared::RunConfig& config, std::vector<std::string>* levels) {
  board::ScreenDirectory directory;
  if (stop::Failure failure = board::ReadScreenDirectory(config, &directory); !failure.ok())
    return failure;
  *levels = board::LevelsInUse(config, directory);
  return stop::NoFailure();
}

}  // namespace talvorik::refresh
