#include "lint/level_fields.h"

#include <cstdint>

#include "lint/finding.h"
#include "screens/definition_line.h"

namespace talvorik::lint {

namespace {

// A byte that cannot belong to a level field as written: it separates the
// field from the text before it, or ends it.
bool EndsField(char c) { return c == ' ' || c == ','; }

// "one column", "two columns", "5 columns".
std::string Columns(std::size_t n) {
  if (n == 1) return "one column";
  if (n == 2) return "two columns";
  return Number(n) + " columns";
}

// Whom the entry of the line is shown to, at the level read instead of the
// level meant.
std::string ShownFrom(const std::string& line, std::int64_t read, std::int64_t meant) {
  const std::string description = screens::CommandDescription(line);
  const std::string entry = description.empty() ? "the entry" : Quoted(description);
  return "so " + entry + " is shown " + (read > meant ? "only " : "") + "from level " +
         std::to_string(read) + " up";
}

// The columns a UTF-8 editor shows the text in: its continuation bytes,
// after a byte that can lead a UTF-8 character, take none.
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

// The tab stops of an editor that shows a definition file.
constexpr std::size_t kEditorTabStop = 8;

// The line as an editor shows it: each tab moved on to the next tab stop.
std::string ExpandedTabs(const std::string& line) {
  std::string shown;
  for (const char c : line) {
    if (c != '\t') {
      shown += c;
      continue;
    }
    // Counts from the text built so far, so earlier tabs are already widened. After 3 characters a
    // tab adds 5 blanks, after 8 it adds a full 8.
    shown.append(kEditorTabStop - shown.size() % kEditorTabStop, ' ');
  }
  return shown;
}

}  // namespace

std::string TabbedLevelMessage(const std::string& line, const shared::MenuKind& kind) {
  const auto level_at = static_cast<std::size_t>(kind.level_column - 1);
  const std::size_t tab = line.find('\t');
  // Only the first tab needs a look: if it stands at or right of the level column, so do the
  // others, and none can move the start of the field.
  if (tab == std::string::npos || tab >= level_at) return std::string();
  // Reads the field from the widened line, as the editor shows it. With level column 17 and a tab
  // in column 4, the text after the tab is shown 4 columns further right, so a number in column 13
  // appears in column 17 while the generator still reads at column 17 of the raw line.
  const std::string shown_field = screens::LevelField(ExpandedTabs(line), kind);
  if (!screens::IsNumber(shown_field)) return std::string();
  const std::int16_t meant = screens::NumberValue(shown_field);
  const std::int16_t read = screens::DefinitionLevel(line, kind);
  if (read == meant) return std::string();
  const std::string field = screens::LevelField(line, kind);
  const std::string column = std::to_string(kind.level_column);
  return "tab in column " + Number(tab + 1) +
         ": the generator counts a tab as one column, while an editor moves it on to the "
         "next tab stop, so the level " +
         Quoted(shown_field) + " that the editor shows in column " + column +
         " is not where the generator reads it (" +
         (field.empty() ? std::string("no level field there") : "it reads " + Quoted(field)) +
         "): the level is read as " + std::to_string(read) + ", not " + std::to_string(meant) +
         ", " + ShownFrom(line, read, meant) + "; put blanks instead of tabs (expand -t " +
         Number(kEditorTabStop) + " does it for a whole file)";
}

std::string MisalignedLevelMessage(const std::string& line, const shared::MenuKind& kind) {
  // The column left of the level column must hold the field as written.
  const std::size_t level_at = static_cast<std::size_t>(kind.level_column - 1);
  if (level_at == 0 || line.size() < level_at) return std::string();
  const std::size_t before = level_at - 1;
  if (EndsField(line[before])) return std::string();
  std::size_t start = before;
  while (start > 0 && !EndsField(line[start - 1])) --start;
  const std::size_t comma = line.find(',', start);
  if (comma == std::string::npos) return std::string();
  const std::string written = line.substr(start, comma - start);
  if (!screens::IsNumber(written)) return std::string();
  const std::int16_t meant = screens::NumberValue(written);
  const std::int16_t read = screens::DefinitionLevel(line, kind);
  if (read == meant) return std::string();
  return "level field starts in column " + Number(start + 1) + ", " + Columns(level_at - start) +
         " left of column " + std::to_string(kind.level_column) + ": the level is read as " +
         std::to_string(read) + ", not " + std::to_string(meant) + ", " +
         ShownFrom(line, read, meant);
}

std::string WrappedLevelMessage(const std::string& line, const shared::MenuKind& kind) {
  const std::string field = screens::LevelField(line, kind);
  const std::string wrap = WrapPhrase(field);
  // Covers a missing field, a text that is no number and a number in range. The call below is then
  // needed for the written value, which the phrase holds only as text.
  if (wrap.empty()) return std::string();
  std::int64_t written = 0;
  if (!screens::WrittenNumber(field, &written)) return std::string();
  return "level field " + Quoted(field) + wrap + ", " +
         ShownFrom(line, screens::NumberValue(field), written);
}

std::string WrapPhrase(const std::string& number_text) {
  std::int64_t written = 0;
  if (!screens::WrittenNumber(number_text, &written)) return std::string();
  if (written >= screens::kLowestNumber && written <= screens::kHighestNumber) return std::string();
  const bool hexadecimal = number_text.find('$') != std::string::npos;
  return (hexadecimal ? " (" + std::to_string(written) + ")" : std::string()) + " is outside " +
         std::to_string(screens::kLowestNumber) + " to " + std::to_string(screens::kHighestNumber) +
         ": the number rule wraps it to " + std::to_string(screens::NumberValue(number_text));
}

std::string CrowdedLevelMessage(const std::string& line, const shared::MenuKind& kind) {
  const std::size_t start = screens::DescriptionColumn(line);
  if (start == 0) return std::string();
  const std::size_t commas = line.find(",,", start - 1);
  if (commas == std::string::npos) return std::string();
  // ",," must end in the column before the level column.
  const std::size_t level_column = kind.level_column;
  const std::size_t last_fitting = level_column - 3;         // the description's last column
  if (commas + 1 <= last_fitting + 1) return std::string();  // its column: index + 1
  const std::string field = screens::LevelField(line, kind);
  // A number read from the description's end is a level written there.
  if (!field.empty() && screens::IsNumber(field)) return std::string();
  const std::string description = screens::CommandDescription(line);
  const std::size_t longest = last_fitting + 1 - start;
  std::string read;
  if (field.empty())
    read =
        "no level field is left: the level is 0, so the entry is shown at every level "
        "from 0 up";
  else
    read = "the level is read from " + Quoted(field) +
           ", which is not a number: the level is 0, so the entry is shown at every level "
           "from 0 up";
  std::string message = "description " + Quoted(description) +
                        " is too long for its column: " + "its \",,\" stands in columns " +
                        Number(commas + 1) + " and " + Number(commas + 2) + ", so " + read +
                        "; a description from column " + Number(start) + " may take at most " +
                        Number(longest) + " bytes, so that \",,\" ends in column " +
                        Number(level_column - 1) + " and the level starts in column " +
                        Number(level_column);
  const std::size_t shown = EditorColumns(description);
  if (shown < description.size() && shown <= longest)
    message += ": as an editor shows it, in " + Number(shown) +
               " columns, it fits, but its UTF-8 bytes (told on this line) make it " +
               Number(description.size()) +
               " bytes long; converting the file to code page 437 mends both";
  else
    message += ": shorten it";
  return message;
}

}  // namespace talvorik::lint
