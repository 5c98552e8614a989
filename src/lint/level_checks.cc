/*
 * Judges what a security level does to the menus: first the level argument itself, then one menu
 * per call laid out at that level. The argument check works on the text as the configuration
 * reader keeps it. The menu check composes the screens, measures each composed entry against its
 * column's room, and returns the findings with a note that counts the entries.
 */
#include "lint/level_checks.h"

#include <cstdint>

#include "lint/definition_checks.h"
#include "run/config_reader.h"
#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/screen_composition.h"
#include "screens/screen_style.h"
#include "shared/layout_state.h"

namespace talvorik::lint {

std::vector<Finding> CheckLevelArgument(const std::string& argument) {
  std::vector<Finding> findings;
  const std::string level = run::LevelTextOf(argument);
  const std::string file = "<command-line>";
  if (level.size() < argument.size())
    findings.push_back({file, 0,
                        "the level is " + std::to_string(argument.size()) +
                            " bytes long: only its first " + std::to_string(level.size()) +
                            " are kept"});
  // This and the wrap check test the kept text, not the whole argument, so an argument that was
  // cut can give a second finding for what is left of it.
  if (!screens::IsNumber(level))
    findings.push_back(
        {file, 0, "level " + Quoted(level) + " is not a number, so the generator uses level 0"});
  if (const std::string wrap = WrapPhrase(level); !wrap.empty())
    findings.push_back({file, 0,
                        "level " + Quoted(level) + wrap +
                            ", so the screens list the entries open to level " +
                            std::to_string(screens::NumberValue(level))});
  return findings;
}

LevelOutcome CheckEntriesAtLevel(const DefinitionText& text, const LintMenu& menu,
                                 const std::string& level_text) {
  LevelOutcome outcome;
  const shared::MenuKind& kind = *menu.lines->kind;
  const shared::FrameSet frame = screens::ResolveMenuStyle(menu.block).frame;
  const std::string at_level = "at level " + Shown(level_text) + " ";
  const screens::ComposedScreens composed =
      screens::ComposeScreens(kind, menu.block, text.lines, level_text);
  const std::size_t entries = composed.entries.size();
  for (const screens::ComposedEntry& entry : composed.entries) {
    const std::string& line = text.lines[entry.line];
    const shared::LayoutState& layout = entry.layout;
    const std::size_t overflow = EntryOverflow(line, frame, layout);
    if (overflow == 0) continue;
    // StandsAlone is asked only of an entry that opens its screen line; one that does not is in
    // the right column.
    const char* form = !shared::OpensLine(layout)    ? "the right column"
                       : shared::StandsAlone(layout) ? "the full-width last line"
                                                     : "the left column";
    outcome.findings.push_back(
        {text.file, static_cast<int>(entry.line + 1),
         at_level + "this entry overflows " + form + " by " + std::to_string(overflow) +
             (overflow == 1 ? " column" : " columns") + " (its key and description take " +
             std::to_string(screens::CommandKey(line).size() +
                            screens::CommandDescription(line).size()) +
             " bytes), so the rest of its screen line moves right"});
  }
  const std::string shows = at_level + "the " + menu.lines->name + " menu shows ";
  if (entries == 0)
    outcome.findings.push_back(
        {text.file, 1, shows + "no entry: its screens hold only the frame and the title"});
  const std::size_t lines = text.lines.size();
  outcome.note = shows + std::to_string(entries) + (entries == 1 ? " entry" : " entries") +
                 " (of " + std::to_string(lines) + (lines == 1 ? " line)" : " lines)");
  return outcome;
}

std::size_t EntryOverflow(const std::string& line, const shared::FrameSet& frame,
                          const shared::LayoutState& layout) {
  const std::size_t width =
      screens::EntryBytes(screens::CommandKey(line), screens::CommandDescription(line), frame,
                          screens::PlainColors(), layout)
          .size();
  // The same layout with an empty key and description gives the room: if that takes 39 bytes and
  // the real entry 42, the overflow is 3.
  const std::size_t room =
      screens::EntryBytes("", "", frame, screens::PlainColors(), layout).size();
  // The sizes are unsigned, so subtracting without this comparison would turn a narrower entry
  // into a huge overflow.
  return width > room ? width - room : 0;
}

}  // namespace talvorik::lint
