#include "lint/board_health.h"

#include "file/file.h"
#include "lint/mend_commands.h"
#include "record/existing_screens.h"
#include "refresh/screen_directory.h"
#include "refresh/screen_health.h"
#include "run/config_lines.h"
#include "screens/definition_file.h"
#include "shared/run_menus.h"

namespace talvorik::lint {

namespace {

using refresh::Composer;
using refresh::Failed;
using refresh::Failure;
using refresh::ScreenDirectory;
using refresh::ScreenState;
using refresh::ScreenVerdict;

// What the lint knows while it judges one board.
struct Judging {
  const LintedConfig& linted;
  const LintLevel& level;
  bool check_on;
  std::string mend;  // the command that mends the board, quoted for a message
  BoardHealth health;
};

std::string MendingCommand(const LintedConfig& linted, const LintLevel& level) {
  std::string command = "talvorik-refresh " + ShellWord(linted.file);
  // The refresh takes every argument after CONFIG for a level, as it
  // stands: "./" before one that begins with "-" would make it another.
  if (level.given) command += " " + ShellQuoted(level.text);
  return command;
}

void AddUnread(const Failure& failure, BoardHealth* health) {
  health->unread.push_back({failure.what.path, failure.what.os_errno});
}

// "callers of level 20"
std::string CallersOf(const ScreenVerdict& verdict) {
  return "callers of level " + Shown(verdict.level_text);
}

// What a screen that is there but not what a run writes now is, and what
// callers of its level see while the check keeps it.
struct WrongScreen {
  std::string what;
  std::string seen;
};

WrongScreen WrongScreenOf(const ScreenVerdict& verdict, const shared::RunConfig& config) {
  switch (verdict.state) {
    case ScreenState::kCutShort:
      return {"cut short (a run stopped while it wrote it, or the disk was full)",
              "a broken menu"};
    case ScreenState::kLonger:
      return {"bytes after its bottom line (an LF or a byte 26 appended to it, as printf "
              "'\\n' >> or an editor that ends a file with Ctrl-Z leaves them)",
              "them after the menu"};
    case ScreenState::kChangedByHand:
      return {"changed by hand: no definition lines compose it, and a refresh writes what " +
                  ShellWord(file::CutFileName(
                      screens::DefinitionFileName(config.MenuDir, *verdict.kind))) +
                  " gives, so put the change there first",
              "the edited menu"};
    default:
      return {"not what a run writes now (the definitions or the configuration changed since)",
              "the old menu"};
  }
}

// A screen that is there but not what a run writes now.
void JudgeWrongScreen(const ScreenVerdict& verdict, Judging* judging) {
  if (!judging->check_on) return;  // the next run of its level writes it anew
  const WrongScreen wrong = WrongScreenOf(verdict, judging->linted.config);
  judging->health.findings.push_back(
      {verdict.path, 0,
       wrong.what + ": with the check on, " + CallersOf(verdict) + " keep seeing " +
           wrong.seen + "; " + judging->mend + " mends it"});
}

// A missing screen: harmless unless the check stops every run of its level
// at another screen.
void JudgeMissingScreen(const ScreenVerdict& verdict, const std::string& found,
                        Judging* judging) {
  if (!judging->check_on || found.empty()) return;
  judging->health.findings.push_back(
      {verdict.path, 0,
       "missing, and with the check on every run of level " + Shown(verdict.level_text) +
           " stops at " + Quoted(found) + " before it writes it: " + CallersOf(verdict) +
           " get no " + verdict.kind->name + " menu; " + judging->mend + " mends it"});
}

// The check's stop at the level given, told as what it is: the fast path
// of a healthy board.
void NoteCheckStop(const std::string& found, bool all_current, Judging* judging) {
  judging->health.notes.push_back(
      {judging->linted.file, run::kCheckLine,
       "at level " + Shown(judging->level.text) + " the existing-screen check finds " +
           Quoted(found) + ", so a run with this level ends there and writes nothing" +
           (all_current ? "; the level's screens are current"
                        : ", and leaves the screens below as they are")});
}

void JudgeLevel(Composer* composer, const std::string& level_text, Judging* judging) {
  const shared::RunConfig& config = judging->linted.config;
  std::vector<ScreenVerdict> verdicts;
  if (Failure failure = AssessLevel(composer, level_text, &verdicts); Failed(failure)) {
    AddUnread(failure, &judging->health);
    return;
  }
  const std::string found =
      judging->check_on ? record::FindExistingScreen(config, level_text)
                        : std::string();
  const std::size_t warnings_before = judging->health.findings.size();
  for (const ScreenVerdict& verdict : verdicts) {
    switch (verdict.state) {
      case ScreenState::kStale:
      case ScreenState::kCutShort:
      case ScreenState::kLonger:
      case ScreenState::kChangedByHand: JudgeWrongScreen(verdict, judging); break;
      case ScreenState::kMissing: JudgeMissingScreen(verdict, found, judging); break;
      case ScreenState::kCurrent:
      case ScreenState::kNotAFile:
      case ScreenState::kSharedName: break;
    }
  }
  if (judging->level.given && !found.empty())
    NoteCheckStop(found, judging->health.findings.size() == warnings_before, judging);
}

void JudgeLeftovers(const ScreenDirectory& directory, Judging* judging) {
  for (const auto& leftover : FindLeftovers(judging->linted.config, directory))
    judging->health.findings.push_back(
        {leftover.path, 0,
         "a temporary file left by a run (process " + std::to_string(leftover.pid) +
             ", which is gone) that was stopped while it wrote " +
             Quoted(leftover.screen) + ": nothing reads it; " + judging->mend +
             " removes it"});
}

}  // namespace

BoardHealth CheckBoardHealth(const LintedConfig& linted, const LintLevel& level,
                             const std::vector<MenuLint>& menus) {
  Judging judging{linted, level, shared::CheckIsOn(linted.config),
                  MendingCommand(linted, level), {}};
  Composer composer;
  composer.config = &linted.config;
  const std::vector<shared::RunMenu> run_menus = shared::MenusOfRun(linted.config);
  for (std::size_t m = 0; m < menus.size() && m < run_menus.size(); ++m) {
    // The menu checks tell of a definition file not read.
    if (menus[m].unread_cause != 0) return {};
    refresh::AddMenu(run_menus[m], menus[m].lines, &composer);
  }
  ScreenDirectory directory;
  if (Failure failure = ReadScreenDirectory(linted.config, &directory); Failed(failure)) {
    AddUnread(failure, &judging.health);
    return judging.health;
  }
  const std::vector<std::string> levels =
      level.given ? std::vector<std::string>{level.text}
                  : LevelsInUse(linted.config, directory);
  for (const std::string& level_text : levels) JudgeLevel(&composer, level_text, &judging);
  JudgeLeftovers(directory, &judging);
  return judging.health;
}

}  // namespace talvorik::lint
