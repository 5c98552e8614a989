#include "lint/definition_checks.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "lint/line_ends.h"
#include "lint/screen_checks.h"
#include "lint/terminal_bytes.h"
#include "run/config_reader.h"
#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/screen_composition.h"
#include "screens/screen_style.h"
#include "terminal/caller_screen.h"
#include "terminal/cp437_glyphs.h"

namespace talvorik::lint {

namespace {

// The key's column, the column that must separate it from the description, and the description's.
constexpr std::size_t kKeyColumn = 4;
constexpr std::size_t kGapColumn = 5;
constexpr std::size_t kDescriptionColumn = 6;

// The tab stops of an editor that shows a definition file.
constexpr std::size_t kEditorTabStop = 8;

const char* const kShownEverywhere =
    "the level is 0, so the entry is shown at every level from 0 up";

// True for an empty line as well. A tab is not a blank here, so a line of tabs alone counts as
// text.
bool IsBlankLine(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

char At(const std::string& line, std::size_t column) {
  return column <= line.size() ? line[column - 1] : ' ';
}

// A byte that separates a level field as written from the text before it.
bool EndsField(char c) { return c == ' ' || c == ','; }

// The column of the last one-byte word before the line's first longer word, which the sysop meant
// as the key (the "B" of "3 B Bulletins"); 0 when there is none.
std::size_t MeantKeyColumn(const std::string& line) {
  std::size_t key = 0;
  std::size_t at = 0;
  const std::size_t end = line.find(",,");
  while (at < line.size() && at < end) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string::npos || start >= end) break;
    std::size_t stop = line.find(' ', start);
    if (stop == std::string::npos || stop > end) stop = std::min(line.size(), end);
    if (stop - start > 1) return key;
    key = start + 1;
    at = stop;
  }
  return 0;
}

// When column 4 holds no key (a blank, or a letter or digit with another after it): the column of
// the key meant, or 0; else npos.
std::size_t MisplacedKeyColumn(const std::string& line) {
  // A line without ",," shows no description; that is told by itself.
  if (line.find(",,") == std::string::npos) return std::string::npos;
  const char key = At(line, kKeyColumn);
  if (key != ' ' && !(IsWordByte(key) && IsWordByte(At(line, kGapColumn))))
    return std::string::npos;
  const std::size_t meant = MeantKeyColumn(line);
  return meant == kKeyColumn ? 0 : meant;
}

// The word (bytes between blanks and commas) that holds the column.
std::string WordAt(const std::string& line, std::size_t column) {
  const std::size_t before = line.find_last_of(" ,", column - 1);
  const std::size_t start = before == std::string::npos ? 0 : before + 1;
  const std::size_t after = line.find_first_of(" ,", column - 1);
  return line.substr(start, (after == std::string::npos ? line.size() : after) - start);
}

// The sed command that moves line n of file right (or left) by columns.
std::string SedMoveCommand(const std::string& file, int n, int columns) {
  const std::string count(static_cast<std::size_t>(std::abs(columns)), columns < 0 ? '.' : ' ');
  const std::string script = columns > 0 ? std::to_string(n) + "s/^/" + count + "/"
                                         : std::to_string(n) + "s/^" + count + "//";
  return "sed -i " + ShellQuoted(script) + " " + ShellWord(file);
}

// What the key column holds and the screen shows, and how far the line must move to put the key
// meant there, with sed when it can address line n.
std::string KeyColumnMessage(const std::string& line, std::size_t key_column,
                             const std::string& file, int n, bool sed_can_address) {
  const char key = At(line, kKeyColumn);
  std::string message = "the key column (column 4) holds ";
  if (key == ' ')
    message += "a blank";
  else
    message +=
        Quoted(std::string(1, key)) + ", inside the word " + Quoted(WordAt(line, kKeyColumn));
  message +=
      ", so the screen shows " +
      Quoted("<" + std::string(1, key) + ">.. " + screens::CommandDescription(line)) +
      ": a definition line holds its key in column " + std::to_string(kKeyColumn) +
      ", after a prefix of three columns (blanks or a number such as \"01 \"), a blank in column " +
      std::to_string(kGapColumn) + " and the description from column " +
      std::to_string(kDescriptionColumn);
  if (key_column == 0) return message;
  const int shift = static_cast<int>(kKeyColumn) - static_cast<int>(key_column);
  const int columns = std::abs(shift);
  message += "; the key stands in column " + std::to_string(key_column) + ", so the line " +
             (shift > 0 ? "needs " : "has ") +
             Counted(static_cast<std::size_t>(columns), "column", "columns") +
             (shift > 0 ? " more in front" : " too many in front");
  if (sed_can_address)
    message += ": " + SedMoveCommand(file, n, shift) + " moves it, its level field with it";
  return message;
}

// "one column", "two columns", "5 columns".
std::string Columns(std::size_t n) {
  if (n == 1) return "one column";
  if (n == 2) return "two columns";
  return std::to_string(n) + " columns";
}

// Whom the entry is shown to at the level read instead of the one meant.
std::string ShownFrom(const std::string& line, std::int64_t read, std::int64_t meant) {
  const std::string description = screens::CommandDescription(line);
  const std::string entry = description.empty() ? "the entry" : Quoted(description);
  return "so " + entry + " is shown " + (read > meant ? "only " : "") + "from level " +
         std::to_string(read) + " up";
}

// The columns a UTF-8 editor shows the text in: its continuation bytes, after a byte that can lead
// a UTF-8 character, take none.
std::size_t EditorColumns(const std::string& text) {
  std::size_t columns = 0;
  bool in_character = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool continuation = (byte & 0xC0) == 0x80;
    if (!(continuation && in_character)) ++columns;
    in_character = byte >= 0xC2 || (continuation && in_character);
  }
  return columns;
}

// The line as an editor shows it: each tab moved on to the next tab stop.
std::string ExpandedTabs(const std::string& line) {
  std::string shown;
  for (const char c : line)
    if (c == '\t')
      shown.append(kEditorTabStop - shown.size() % kEditorTabStop, ' ');
    else
      shown += c;
  return shown;
}

// A tab left of the level column moves the level an editor shows there away from where the
// generator, which counts it as one column, reads it.
std::string TabbedLevelMessage(const std::string& line, const shared::MenuKind& kind) {
  const auto level_at = static_cast<std::size_t>(kind.level_column - 1);
  const std::size_t tab = line.find('\t');
  if (tab == std::string::npos || tab >= level_at) return std::string();
  const std::string shown_field = screens::LevelField(ExpandedTabs(line), kind);
  if (!screens::IsNumber(shown_field)) return std::string();
  const std::int16_t meant = screens::NumberValue(shown_field);
  const std::int16_t read = screens::DefinitionLevel(line, kind);
  if (read == meant) return std::string();
  const std::string field = screens::LevelField(line, kind);
  return "tab in column " + std::to_string(tab + 1) +
         ": the generator counts a tab as one column, while an editor moves it on to the next tab "
         "stop, so the level " +
         Quoted(shown_field) + " that the editor shows in column " +
         std::to_string(kind.level_column) + " is not where the generator reads it (" +
         (field.empty() ? std::string("no level field there") : "it reads " + Quoted(field)) +
         "): the level is read as " + std::to_string(read) + ", not " + std::to_string(meant) +
         ", " + ShownFrom(line, read, meant) + "; put blanks instead of tabs (expand -t " +
         std::to_string(kEditorTabStop) + " does it for a whole file)";
}

// A level field that begins left of the level column and runs into it or ends just before it, so
// that another level is read than the one written.
std::string MisalignedLevelMessage(const std::string& line, const shared::MenuKind& kind) {
  // The column left of the level column must hold the field as written.
  const auto level_at = static_cast<std::size_t>(kind.level_column - 1);
  if (level_at == 0 || line.size() < level_at || EndsField(line[level_at - 1]))
    return std::string();
  std::size_t start = level_at - 1;
  while (start > 0 && !EndsField(line[start - 1])) --start;
  const std::size_t comma = line.find(',', start);
  if (comma == std::string::npos) return std::string();
  const std::string written = line.substr(start, comma - start);
  if (!screens::IsNumber(written)) return std::string();
  const std::int16_t meant = screens::NumberValue(written);
  const std::int16_t read = screens::DefinitionLevel(line, kind);
  if (read == meant) return std::string();
  return "level field starts in column " + std::to_string(start + 1) + ", " +
         Columns(level_at - start) + " left of column " + std::to_string(kind.level_column) +
         ": the level is read as " + std::to_string(read) + ", not " + std::to_string(meant) +
         ", " + ShownFrom(line, read, meant);
}

// A description whose ",," reaches the level column, so that the level is read from inside it (a
// number there is taken as one meant).
std::string CrowdedLevelMessage(const std::string& line, const shared::MenuKind& kind) {
  const std::size_t start = screens::DescriptionColumn(line);
  if (start == 0) return std::string();
  const std::size_t commas = line.find(",,", start - 1);
  if (commas == std::string::npos) return std::string();
  // ",," must end in the column before the level column.
  const std::size_t level_column = kind.level_column;
  const std::size_t last_fitting = level_column - 3;  // the description's last column
  if (commas + 1 <= last_fitting + 1) return std::string();
  const std::string field = screens::LevelField(line, kind);
  if (!field.empty() && screens::IsNumber(field)) return std::string();
  const std::string description = screens::CommandDescription(line);
  const std::size_t longest = last_fitting + 1 - start;
  const std::string read = field.empty()
                               ? "no level field is left: " + std::string(kShownEverywhere)
                               : "the level is read from " + Quoted(field) +
                                     ", which is not a number: " + kShownEverywhere;
  std::string message = "description " + Quoted(description) +
                        " is too long for its column: " + "its \",,\" stands in columns " +
                        std::to_string(commas + 1) + " and " + std::to_string(commas + 2) +
                        ", so " + read + "; a description from column " + std::to_string(start) +
                        " may take at most " + std::to_string(longest) +
                        " bytes, so that \",,\" ends in column " +
                        std::to_string(level_column - 1) + " and the level starts in column " +
                        std::to_string(level_column);
  const std::size_t shown = EditorColumns(description);
  if (shown < description.size() && shown <= longest)
    return message + ": as an editor shows it, in " + std::to_string(shown) +
           " columns, it fits, but its UTF-8 bytes (told on this line) make it " +
           std::to_string(description.size()) +
           " bytes long; converting the file to code page 437 mends both";
  return message + ": shorten it";
}

// " is outside -32768 to 32767: the number rule wraps it to N" for a number text out of range;
// empty for any other text.
std::string WrapPhrase(const std::string& number_text) {
  std::int64_t written = 0;
  if (!screens::WrittenNumber(number_text, &written)) return std::string();
  if (written >= screens::kLowestNumber && written <= screens::kHighestNumber) return std::string();
  const bool hexadecimal = number_text.find('$') != std::string::npos;
  return (hexadecimal ? " (" + std::to_string(written) + ")" : std::string()) + " is outside " +
         std::to_string(screens::kLowestNumber) + " to " + std::to_string(screens::kHighestNumber) +
         ": the number rule wraps it to " + std::to_string(screens::NumberValue(number_text));
}

// A level field that is missing, not a number, or wrapped.
std::string LevelFieldMessage(const std::string& line, const shared::MenuKind& kind) {
  const std::string field = screens::LevelField(line, kind);
  if (field.empty())
    return "no level field (from column " + std::to_string(kind.level_column) +
           " up to a \",\"): " + kShownEverywhere;
  if (!screens::IsNumber(field))
    return "level field " + Quoted(field) + " is not a number: " + kShownEverywhere;
  const std::string wrap = WrapPhrase(field);
  std::int64_t written = 0;
  if (wrap.empty() || !screens::WrittenNumber(field, &written)) return std::string();
  return "level field " + Quoted(field) + wrap + ", " +
         ShownFrom(line, screens::NumberValue(field), written);
}

// A byte 26 with lines after it: they are never read, so their entries never show (an entry
// appended to a file that ends with a byte 26 is one).
std::vector<Finding> EndOfTextFindings(const DefinitionText& text, const shared::MenuKind& kind) {
  const std::vector<std::string>& past = text.past_end;
  std::size_t lost = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < past.size(); ++i)
    if (!IsBlankLine(past[i]) && lost++ == 0) first = i;
  if (lost == 0) return {};
  // The first piece is the rest of the byte 26's own line, unless the byte stands at the start of
  // its line.
  const bool rest_of_line = first == 0 && text.end_of_text_column > 1;
  const std::string& line = past[first];
  const std::string entry =
      rest_of_line
          ? "the rest of this line, " + Quoted(line)
          : "the entry " +
                Quoted(screens::CommandKey(line) + " " + screens::CommandDescription(line)) +
                " of level " + std::to_string(screens::DefinitionLevel(line, kind));
  return {
      {text.file, text.end_of_text_line,
       "byte 26 (end of text) in column " + std::to_string(text.end_of_text_column) +
           ": the generator reads nothing after it, so " +
           (lost == 1 ? std::string("the line after it never shows (")
                      : "the " + std::to_string(lost) + " lines after it never show (the first: ") +
           entry + "); an entry added with printf >> or cat >> lands there. Remove the byte 26: " +
           "LC_ALL=C sed -i 's/\\x1A//g' " + ShellWord(text.file)}};
}

}  // namespace

std::vector<Finding> CheckDefinitionLines(const DefinitionText& text,
                                          const shared::MenuKind& kind) {
  std::vector<Finding> findings;
  // sed counts lines by LF: a line after one that holds an LF is no longer the line of the same
  // number.
  bool lf_before = false;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    if (i > 0) lf_before = lf_before || text.whole[i - 1].find('\n') != std::string::npos;
    const int n = static_cast<int>(i + 1);
    const std::string& line = text.lines[i];
    const std::string& whole = text.whole[i];
    auto add = [&](const std::string& message) { findings.push_back({text.file, n, message}); };
    if (i == 0 && StartsWithByteOrderMark(whole)) {
      add(ByteOrderMarkMessage(text.file,
                               "the key, description and level of this entry stand 3 columns right "
                               "of where an editor shows them",
                               text.end_of_text_line != 0));
      continue;
    }
    if (whole.size() > line.size())
      add("line is " + std::to_string(whole.size()) + " bytes long: only its first " +
          std::to_string(line.size()) + " are read");
    if (IsBlankLine(line)) {
      add(std::string(line.empty() ? "empty" : "blank") +
          " line: the generator reads it as an entry without key or description; " +
          kShownEverywhere);
      continue;
    }
    if (screens::CommandDescription(line).empty())
      add(line.find(",,") == std::string::npos
              ? "no \",,\" on this line, so the entry's description is empty"
              : "the entry's description is empty: only blanks and dots stand before its \",,\"");
    const std::size_t key_column = MisplacedKeyColumn(line);
    if (key_column != std::string::npos)
      add(KeyColumnMessage(line, key_column, text.file, n, !lf_before));
    for (const std::string& message : KeyByteMessages(line)) add(message);
    for (const std::string& message : TerminalByteMessages(
             "description", screens::CommandDescription(line), screens::DescriptionColumn(line)))
      add(message);
    std::string level = CrowdedLevelMessage(line, kind);
    if (level.empty()) level = TabbedLevelMessage(line, kind);
    if (level.empty()) level = MisalignedLevelMessage(line, kind);
    if (level.empty()) level = LevelFieldMessage(line, kind);
    if (level.empty()) continue;
    // A level field read wrongly because the line stands off its place follows from that: moving
    // the line mends both.
    if (key_column != std::string::npos && key_column != 0)
      level +=
          " (the line stands off its place, as told above: moving it moves its level field too)";
    add(level);
  }
  Append(&findings, EndOfTextFindings(text, kind));
  return findings;
}

std::vector<Finding> CheckLevelArgument(const std::string& argument) {
  std::vector<Finding> findings;
  const std::string level = run::LevelTextOf(argument);
  const std::string file = "<command-line>";
  if (level.size() < argument.size())
    findings.push_back({file, 0,
                        "the level is " + std::to_string(argument.size()) +
                            " bytes long: only its first " + std::to_string(level.size()) +
                            " are kept"});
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

std::string CheckEntriesAtLevel(const DefinitionText& text, const shared::RunMenu& menu,
                                const std::string& level_text, std::vector<Finding>* findings) {
  const shared::MenuKind& kind = *menu.kind;
  const shared::FrameSet frame = screens::ResolveMenuStyle(*menu.block).frame;
  const std::string at_level = AtLevel(level_text) + " ";
  const screens::ComposedScreens composed =
      screens::ComposeScreens(kind, *menu.block, text.lines, level_text);
  const std::size_t entries = composed.entries.size();
  for (const screens::ComposedEntry& entry : composed.entries) {
    const std::string& line = text.lines[entry.line];
    const shared::LayoutState& layout = entry.layout;
    const std::string key = screens::CommandKey(line);
    const std::string description = screens::CommandDescription(line);
    const std::size_t overflow = EntryOverflow(key, description, frame, layout);
    if (overflow == 0) continue;
    const char* form = !shared::OpensLine(layout)    ? "the right column"
                       : shared::StandsAlone(layout) ? "the full-width last line"
                                                     : "the left column";
    findings->push_back({text.file, static_cast<int>(entry.line + 1),
                         at_level + "this entry overflows " + form + " by " +
                             Counted(overflow, "column", "columns") +
                             " (its key and description take " +
                             std::to_string(key.size() + description.size()) +
                             " bytes), so the rest of its screen line moves right"});
  }
  const std::string shows = at_level + "the " + kind.name + " menu shows ";
  if (entries == 0)
    findings->push_back(
        {text.file, 1, shows + "no entry: its screens hold only the frame and the title"});
  return shows + Counted(entries, "entry", "entries") + " (of " +
         Counted(text.lines.size(), "line", "lines") + ")";
}

std::size_t EntryOverflow(const std::string& key, const std::string& description,
                          const shared::FrameSet& frame, const shared::LayoutState& layout) {
  const shared::LayoutState empty = {
      shared::OpensLine(layout) ? shared::kLeftColumn : shared::kRightColumn,
      shared::StandsAlone(layout) ? shared::kLastEntry : shared::kNotLastEntry};
  const std::size_t room = screens::EntryBytes("", "", frame, screens::PlainColors(), empty).size();
  const std::size_t width =
      screens::EntryBytes(key, description, frame, screens::PlainColors(), layout).size();
  return width > room ? width - room : 0;
}

std::vector<MenuLint> CheckMenus(const LintedConfig& linted, const LintLevel& level,
                                 int terminal_rows) {
  std::vector<MenuLint> results;
  terminal::Cp437Glyphs glyphs;
  terminal::LoadCp437Glyphs(&glyphs);
  terminal::CallerTerminal caller_terminal(glyphs, terminal_rows);
  for (const shared::RunMenu& menu : shared::MenusOfRun(linted.config)) {
    const shared::MenuKind& kind = *menu.kind;
    MenuLint& result = results.emplace_back();
    result.menu = menu;
    DefinitionText text;
    const stop::Failure failure = ReadDefinitionText(linted.config, kind, &text);
    result.file = text.file;
    result.unread_cause = text.special ? kNotRegularFile : UnreadCause(failure);
    if (result.unread_cause != 0) continue;
    result.findings = CheckDefinitionLines(text, kind);
    CheckScreensOnTerminal(linted, menu, text, level, &caller_terminal, &result.findings);
    if (level.given) result.note = CheckEntriesAtLevel(text, menu, level.text, &result.findings);
    result.findings = WithLoneLfsTold(std::move(result.findings), text.file, text.whole,
                                      text.end_of_text_line != 0, TextKind::kDefinitions);
    result.lines = std::move(text.lines);
  }
  return results;
}

}  // namespace talvorik::lint
