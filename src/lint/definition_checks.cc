#include "lint/definition_checks.h"

#include <string>

#include "lint/byte_order_mark.h"
#include "lint/key_column.h"
#include "lint/level_fields.h"
#include "lint/mend_commands.h"
#include "lint/terminal_bytes.h"
#include "screens/definition_line.h"

namespace talvorik::lint {

namespace {

bool IsBlankLine(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

// A byte 26 with lines after it: they are never read, so their entries
// never show (an entry appended to a file that ends with a byte 26 is one).
std::vector<Finding> EndOfTextFindings(const DefinitionText& text, const shared::MenuKind& kind) {
  const std::vector<std::string>& past = text.past_end;
  std::size_t lost = 0;
  std::size_t first = past.size();
  for (std::size_t i = 0; i < past.size(); ++i) {
    if (IsBlankLine(past[i])) continue;
    ++lost;
    if (first == past.size()) first = i;
  }
  if (lost == 0) return {};
  // The first piece is the rest of the byte 26's own line, unless the byte
  // stands at the start of its line.
  const bool rest_of_line = first == 0 && text.end_of_text_column > 1;
  const std::string& line = past[first];
  const std::string entry =
      rest_of_line
          ? "the rest of this line, " + Quoted(line)
          : "the entry " +
                Quoted(screens::CommandKey(line) + " " + screens::CommandDescription(line)) +
                " of level " + std::to_string(screens::DefinitionLevel(line, kind));
  return {{text.file, text.end_of_text_line,
           "byte 26 (end of text) in column " + Number(text.end_of_text_column) +
               ": the generator reads nothing after it, so " +
               (lost == 1 ? std::string("the line after it never shows (")
                          : "the " + Number(lost) + " lines after it never show (the first: ") +
               entry +
               "); an entry added with printf >> or cat >> lands there. Remove the byte 26: " +
               WithoutEndOfTextCommand(text.file)}};
}

}  // namespace

std::vector<Finding> CheckDefinitionLines(const DefinitionText& text,
                                          const shared::MenuKind& kind) {
  std::vector<Finding> findings;
  const std::string shown_everywhere =
      "the level is 0, so the entry is shown at every level from 0 up";
  // sed counts lines by LF: a line after one that holds an LF is no longer
  // the line of the same number.
  bool lf_before = false;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    if (i > 0) lf_before = lf_before || text.whole[i - 1].find('\n') != std::string::npos;
    const int n = static_cast<int>(i + 1);
    const std::string& line = text.lines[i];
    const std::string& whole = text.whole[i];
    auto add = [&](const std::string& message) { findings.push_back({text.file, n, message}); };
    if (i == 0 && StartsWithByteOrderMark(whole)) {
      add(ByteOrderMarkMessage(
          text.file,
          "the key, description and level of this entry stand 3 columns right of where an "
          "editor shows them",
          text.end_of_text_line != 0));
      continue;
    }
    if (whole.size() > line.size())
      add("line is " + Number(whole.size()) + " bytes long: only its first " + Number(line.size()) +
          " are read");
    if (line.find_first_not_of(' ') == std::string::npos) {
      add(std::string(line.empty() ? "empty" : "blank") +
          " line: the generator reads it as an entry without key or "
          "description; " +
          shown_everywhere);
      continue;
    }
    if (screens::CommandDescription(line).empty())
      add(line.find(",,") == std::string::npos
              ? "no \",,\" on this line, so the entry's description is empty"
              : "the entry's description is empty: only blanks and dots stand "
                "before its \",,\"");
    const KeyShift shift = KeyShiftOf(line);
    if (shift.misplaced) add(KeyColumnMessage(line, shift, text.file, n, !lf_before));
    // A level field read wrongly because the line stands off its place
    // follows from that: moving the line mends both.
    const std::string moved =
        shift.known ? " (the line stands off its place, as told above: moving it moves its "
                      "level field too)"
                    : "";
    auto add_level = [&](const std::string& message) { add(message + moved); };
    for (const std::string& message : KeyByteMessages(line)) add(message);
    for (const std::string& message : TerminalByteMessages(
             "description", screens::CommandDescription(line), screens::DescriptionColumn(line)))
      add(message);
    if (const std::string crowded = CrowdedLevelMessage(line, kind); !crowded.empty()) {
      add_level(crowded);
      continue;
    }
    if (const std::string tabbed = TabbedLevelMessage(line, kind); !tabbed.empty()) {
      add_level(tabbed);
      continue;
    }
    if (const std::string misaligned = MisalignedLevelMessage(line, kind); !misaligned.empty()) {
      add_level(misaligned);
      continue;
    }
    const std::string column = std::to_string(kind.level_column);
    const std::string field = screens::LevelField(line, kind);
    if (field.empty())
      add_level("no level field (from column " + column + " up to a \",\"): " + shown_everywhere);
    else if (!screens::IsNumber(field))
      add_level("level field " + Quoted(field) + " is not a number: " + shown_everywhere);
    else if (const std::string wrapped = WrappedLevelMessage(line, kind); !wrapped.empty())
      add_level(wrapped);
  }
  Append(&findings, EndOfTextFindings(text, kind));
  return findings;
}

}  // namespace talvorik::lint
