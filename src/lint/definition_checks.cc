#include "lint/definition_checks.h"

#include <string>

#include "lint/level_fields.h"
#include "lint/terminal_bytes.h"
#include "screens/definition_line.h"

namespace talvorik::lint {

std::vector<Finding> CheckDefinitionLines(const DefinitionText& text,
                                          const shared::MenuKind& kind) {
  std::vector<Finding> findings;
  const std::string shown_everywhere =
      "the level is 0, so the entry is shown at every level from 0 up";
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    const std::string& line = text.lines[i];
    const std::string& whole = text.whole[i];
    auto add = [&](const std::string& message) {
      findings.push_back({text.file, n, message});
    };
    if (whole.find('\n') != std::string::npos)
      add(LoneLfMessage(whole, "this line"));
    if (whole.size() > line.size())
      add("line is " + Number(whole.size()) + " bytes long: only its first " +
          Number(line.size()) + " are read");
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
    for (const std::string& message : KeyByteMessages(line)) add(message);
    for (const std::string& message : TerminalByteMessages(
             "description", screens::CommandDescription(line), screens::DescriptionColumn(line)))
      add(message);
    if (const std::string misaligned = MisalignedLevelMessage(line, kind);
        !misaligned.empty()) {
      add(misaligned);
      continue;
    }
    const std::string column = std::to_string(kind.level_column);
    const std::string field = screens::LevelField(line, kind);
    if (field.empty())
      add("no level field (from column " + column +
          " up to a \",\"): " + shown_everywhere);
    else if (!screens::IsNumber(field))
      add("level field " + Quoted(field) +
          " is not a number: " + shown_everywhere);
    else if (const std::string wrapped = WrappedLevelMessage(line, kind);
             !wrapped.empty())
      add(wrapped);
  }
  return findings;
}

}  // namespace talvorik::lint
