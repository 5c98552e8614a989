/*
 * Runs the checks of each enabled menu in turn: read its definition file, judge its lines and
 * screens, lay it out at a given level, then settle its findings. One caller terminal serves all
 * the menus.
 */
#include "lint/lint.h"

#include "lint/definition_checks.h"
#include "lint/level_checks.h"
#include "lint/line_ends.h"
#include "lint/screen_checks.h"
#include "terminal/caller_screen.h"
#include "terminal/cp437_glyphs.h"

namespace talvorik::lint {

std::vector<MenuLint> CheckMenus(const LintedConfig& linted, const LintLevel& level,
                                 int terminal_rows) {
  std::vector<MenuLint> results;
  terminal::Cp437Glyphs glyphs;
  terminal::LoadCp437Glyphs(&glyphs);
  terminal::CallerTerminal caller_terminal(glyphs, terminal_rows);
  for (const LintMenu& menu : EnabledMenus(linted.config)) {
    const shared::MenuKind& kind = *menu.lines->kind;
    MenuLint& result = results.emplace_back();
    DefinitionText text;
    const stop::Failure failure = ReadDefinitionText(linted.config, kind, &text);
    result.file = text.file;
    // A special file gets its own cause, whatever the read returned; a nonzero cause leaves the
    // result with only its file name and cause.
    result.unread_cause = text.special ? kNotRegularFile : UnreadCause(failure);
    if (result.unread_cause != 0) continue;
    result.findings = CheckDefinitionLines(text, kind);
    CheckScreensOnTerminal(linted, menu, text, level, &caller_terminal, &result.findings);
    if (level.given) {
      LevelOutcome outcome = CheckEntriesAtLevel(text, menu, level.text);
      Append(&result.findings, std::move(outcome.findings));
      result.note = outcome.note;
    }
    // This must follow every check, since it drops findings that stem from lone LFs and puts the
    // rest in line order.
    result.findings = WithLoneLfsTold(std::move(result.findings), text.file, text.whole,
                                      text.end_of_text_line != 0, TextKind::kDefinitions);
    // Moved out last, because the checks above still read text.
    result.lines = std::move(text.lines);
  }
  return results;
}

}  // namespace talvorik::lint
