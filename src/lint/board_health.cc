#include "lint/board_health.h"

#include <algorithm>
#include <utility>

#include "board/screen_directory.h"
#include "board/screen_health.h"
#include "file/file.h"
#include "lint/run_places.h"
#include "record/existing_screens.h"
#include "run/config_lines.h"
#include "screens/definition_file.h"
#include "screens/definition_line.h"
#include "screens/screen_style.h"
#include "shared/run_menus.h"

namespace talvorik::lint {

namespace {

using board::Composer;
using board::ScreenDirectory;
using board::ScreenState;
using board::ScreenVerdict;

// What the lint knows while it judges one board.
struct Judging {
  const LintedConfig& linted;
  const LintLevel& level;
  bool check_on;
  std::string mend;  // the command that mends the board, quoted for a message
  BoardHealth health;
  // Without a level: the screens not what a run writes, told together per menu, band of levels and
  // state once every level is judged.
  std::vector<ScreenVerdict> wrong;
};

std::string Joined(const std::vector<std::string>& words, const char* between) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : between) + word;
  return text;
}

// What a wrong screen is, and what callers see while the check keeps it.
std::pair<std::string, std::string> WrongScreenOf(const ScreenVerdict& verdict,
                                                  const shared::RunConfig& config) {
  switch (verdict.state) {
    case ScreenState::kCutShort:
      return {"cut short (a run stopped while it wrote it, or the disk was full)", "a broken menu"};
    case ScreenState::kLonger:
      return {
          "bytes after its bottom line (an LF or a byte 26 appended to it, as printf '\\n' >> or "
          "an editor that ends a file with Ctrl-Z leaves them)",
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

// Screens of one menu, band and state that are not what a run writes now: a warning with the check
// on, which keeps them; else a note, in the words of the refresh's --check, since the next run
// writes them anew.
void TellWrong(const std::string& files, const std::string& levels, bool many,
               const ScreenVerdict& verdict, Judging* judging) {
  const auto [what, seen] = WrongScreenOf(verdict, judging->linted.config);
  const char* them = many ? "them" : "it";
  if (judging->check_on)
    judging->health.findings.push_back({files, 0,
                                        what + ": with the check on, callers of " + levels +
                                            " keep seeing " + seen + "; " + judging->mend +
                                            " mends " + them});
  else
    judging->health.notes.push_back({files, 0,
                                     what + ": with the check off, the next run of " + levels +
                                         " writes " + them +
                                         " anew; talvorik-refresh --check tells " + them + " as " +
                                         Quoted(std::string("would be written (is ") +
                                                board::StateWords(verdict.state) + ")")});
}

// The band of levels of the verdict's menu that holds its level.
const screens::LevelBand* BandOf(const Composer& composer, const ScreenVerdict& verdict) {
  const std::int16_t level = screens::NumberValue(verdict.level_text);
  for (const board::ComposedMenu& menu : composer.menus) {
    if (menu.menu.kind != verdict.kind) continue;
    for (const screens::LevelBand& band : menu.bands)
      if (band.low <= level && level <= band.high) return &band;
  }
  return nullptr;
}

// One finding for the screens of one menu, band and state: more than one named in the shell's brace
// form ("screens/MAIN{0..9}.CLR and .BBS, 20 files").
void TellWrongGroup(const std::vector<const ScreenVerdict*>& group, Judging* judging) {
  std::vector<std::string> texts;  // in order, each once
  bool color = false;
  bool plain = false;
  for (const ScreenVerdict* verdict : group) {
    if (texts.empty() || texts.back() != verdict->level_text) texts.push_back(verdict->level_text);
    (verdict->plain ? plain : color) = true;
  }
  // Whether the texts are the decimal levels from the first to the last.
  bool run = true;
  for (std::size_t i = 0; i < texts.size(); ++i)
    run = run &&
          texts[i] == std::to_string(screens::NumberValue(texts.front()) + static_cast<int>(i));
  const std::string braces = texts.size() == 1 ? texts.front()
                             : run             ? "{" + texts.front() + ".." + texts.back() + "}"
                                               : "{" + Joined(texts, ",") + "}";
  const screens::ScreenNames names =
      screens::MakeScreenNames(judging->linted.config.ScreenDir, group.front()->kind->stem, braces);
  const bool many = group.size() > 1;
  const std::string files =
      !many
          ? group.front()->path
          : (color
                 ? names.color + (plain ? " and " + names.plain.substr(names.plain.rfind('.')) : "")
                 : names.plain) +
                ", " + std::to_string(group.size()) + " files";
  std::vector<std::string> shown;
  shown.reserve(texts.size());
  for (const std::string& text : texts) shown.push_back(Shown(text));
  const std::string levels =
      texts.size() == 1
          ? "level " + shown.front()
          : "levels " + (run ? texts.front() + " to " + texts.back() : Joined(shown, ", "));
  TellWrong(files, levels, many, *group.front(), judging);
}

// The wrong screens of every level, told per menu, band and state.
void TellWrongScreens(const Composer& composer, Judging* judging) {
  std::vector<std::pair<const screens::LevelBand*, std::vector<const ScreenVerdict*>>> groups;
  for (const ScreenVerdict& verdict : judging->wrong) {
    const screens::LevelBand* band = BandOf(composer, verdict);
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
      return g.second.front()->kind == verdict.kind && g.first == band &&
             g.second.front()->state == verdict.state;
    });
    if (group == groups.end()) group = groups.insert(groups.end(), {band, {}});
    group->second.push_back(&verdict);
  }
  for (const auto& [band, group] : groups) TellWrongGroup(group, judging);
}

void JudgeLevel(Composer* composer, const std::string& level_text, Judging* judging) {
  std::vector<ScreenVerdict> verdicts;
  if (stop::Failure failure = AssessLevel(composer, level_text, &verdicts); !failure.ok()) {
    judging->health.unread.push_back({failure.path, failure.os_errno});
    return;
  }
  const std::string found = judging->check_on
                                ? record::FindExistingScreen(judging->linted.config, level_text)
                                : std::string();
  const std::size_t warnings_before = judging->health.findings.size();
  for (const ScreenVerdict& verdict : verdicts) {
    // A missing screen is harmless unless the check stops every run of its level at another screen.
    if (verdict.state == ScreenState::kMissing && !found.empty())
      judging->health.findings.push_back(
          {verdict.path, 0,
           "missing, and with the check on every run of level " + Shown(verdict.level_text) +
               " stops at " + Quoted(found) + " before it writes it: callers of level " +
               Shown(verdict.level_text) + " get no " + verdict.kind->name + " menu; " +
               judging->mend + " mends it"});
    const bool wrong =
        verdict.state == ScreenState::kStale || verdict.state == ScreenState::kCutShort ||
        verdict.state == ScreenState::kLonger || verdict.state == ScreenState::kChangedByHand;
    if (wrong && judging->level.given)
      TellWrongGroup({&verdict}, judging);
    else if (wrong)
      judging->wrong.push_back(verdict);
  }
  // The check's stop at the level given, told as what it is: the fast path of a healthy board.
  if (judging->level.given && !found.empty())
    judging->health.notes.push_back(
        {judging->linted.file, run::kCheckLine,
         AtLevel(judging->level.text) + " the existing-screen check finds " + Quoted(found) +
             ", so a run with this level ends there and writes nothing" +
             (judging->health.findings.size() == warnings_before
                  ? "; the level's screens are current"
                  : ", and leaves the screens below as they are")});
}

// Level texts of one level ("020" and "20") each have screens of their own, so which set callers
// see depends on the form the logon script passes.
void JudgeLevelForms(const std::vector<std::string>& levels, Judging* judging) {
  const shared::RunConfig& config = judging->linted.config;
  // The texts of one level stand together, the levels being in order.
  for (std::size_t i = 0, end = 0; i < levels.size(); i = end) {
    const std::int16_t value = screens::NumberValue(levels[i]);
    const std::string decimal = std::to_string(value);
    std::vector<std::string> forms;
    std::vector<std::string> strays;  // the screens of the other forms, as shell words
    for (end = i; end < levels.size() && screens::NumberValue(levels[end]) == value; ++end) {
      forms.push_back(Quoted(levels[end]));
      if (levels[end] == decimal) continue;
      for (const shared::RunMenu& menu : shared::MenusOfRun(config)) {
        const screens::ScreenNames names =
            screens::MakeScreenNames(config.ScreenDir, menu.kind->stem, levels[end]);
        for (const std::string* path : {&names.color, &names.plain})
          if (file::QueryAttributes(*path).exists) strays.push_back(*path);
      }
    }
    if (forms.size() < 2 || strays.empty()) continue;
    const std::string first = strays.front();
    for (std::string& path : strays) path = ShellWord(path);
    judging->health.findings.push_back(
        {first, 0,
         "the level texts " + Joined(forms, " and ") + " are one level, " + decimal +
             ", but a run names its screens by the text as given, so each has screens of its "
             "own: the logon script passes the level in more than one form; pass it as " +
             Quoted(decimal) + " only, and remove the others: rm " + Joined(strays, " ")});
  }
}

// A temporary file that a run left is a warning once it is known to be a leftover; one of another
// node that may still be written is a note.
void JudgeLeftovers(const ScreenDirectory& directory, Judging* judging) {
  for (const auto& leftover :
       FindLeftovers(judging->linted.config, directory, board::kLeftoverMinutes)) {
    const std::string by = "(" + board::LeftBy(leftover, board::kLeftoverMinutes) + ")";
    if (!leftover.removable) {
      judging->health.notes.push_back(
          {leftover.path, 0,
           "a temporary file of a run " + by + " that may still be writing " +
               Quoted(leftover.screen) + ": talvorik-refresh leaves it alone until it is " +
               std::to_string(board::kLeftoverMinutes) + " minutes old"});
      continue;
    }
    judging->health.findings.push_back(
        {leftover.path, 0,
         "a temporary file left by a run " + by + " that was stopped while it wrote " +
             Quoted(leftover.screen) + ": nothing reads it; " + judging->mend + " removes it"});
  }
}

}  // namespace

BoardHealth CheckBoardHealth(const LintedConfig& linted, const LintLevel& level,
                             const std::vector<MenuLint>& menus, const RunUser* user) {
  // The refresh takes every argument after CONFIG for a level, as it stands; one that is no number
  // might read as an option or a range.
  std::string mend = "talvorik-refresh " + ShellWord(linted.file);
  if (level.given) mend += (screens::IsNumber(level.text) ? " " : " -- ") + ShellQuoted(level.text);
  Judging judging{linted, level, shared::CheckIsOn(linted.config), mend, {}, {}};
  Composer composer;
  composer.config = &linted.config;
  for (const MenuLint& menu : menus) {
    // The menu checks tell of a definition file not read.
    if (menu.unread_cause != 0) return {};
    board::AddMenu(menu.menu, menu.lines, &composer);
  }
  ScreenDirectory directory;
  if (stop::Failure failure = ReadScreenDirectory(linted.config, &directory); !failure.ok()) {
    judging.health.unread.push_back({failure.path, failure.os_errno});
    return judging.health;
  }
  const std::vector<std::string> levels =
      level.given ? std::vector<std::string>{level.text} : LevelsInUse(linted.config, directory);
  for (const std::string& level_text : levels) JudgeLevel(&composer, level_text, &judging);
  TellWrongScreens(composer, &judging);
  if (user != nullptr) Append(&judging.health.findings, CheckUserPlaces(linted, levels, *user));
  if (!level.given) JudgeLevelForms(levels, &judging);
  JudgeLeftovers(directory, &judging);
  return judging.health;
}

}  // namespace talvorik::lint
