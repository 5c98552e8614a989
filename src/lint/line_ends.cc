#include "lint/line_ends.h"

#include <algorithm>
#include <string_view>

#include "lint/byte_order_mark.h"
#include "lint/mend_commands.h"
#include "screens/definition_line.h"

namespace talvorik::lint {

namespace {

// The blanks before a definition line's key: a line saved on Unix goes on
// after its LF with them.
constexpr std::string_view kKeyPrefix = "   ";

// Whether the LF at line[at] stands inside the line's description and the
// text after it does not start as a definition line does.
bool InDescription(const std::string& line, std::size_t at) {
  const std::size_t column = screens::DescriptionColumn(line);
  if (column == 0 || at < column - 1) return false;
  if (at >= column - 1 + screens::CommandDescription(line).size()) return false;
  return line.compare(at + 1, kKeyPrefix.size(), kKeyPrefix) != 0;
}

}  // namespace

bool HoldsLoneLf(const std::string& line, LfLines rule) {
  for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 1))
    if (rule == LfLines::kEveryLf || !InDescription(line, at)) return true;
  return false;
}

std::vector<Finding> LoneLfFindings(const std::string& file, const std::vector<std::string>& lines,
                                    const char* what, std::size_t lines_needed,
                                    bool holds_end_of_text, LfLines rule) {
  std::vector<Finding> findings;
  // A byte-order mark on the first line is hidden with that line's other
  // findings: one command mends both.
  const std::string mend =
      !lines.empty() && StartsWithByteOrderMark(lines.front())
          ? ": convert the file to CR LF line ends and remove its UTF-8 byte-order mark with " +
                WithoutByteOrderMarkCommand(file, holds_end_of_text)
          : ": convert the file to CR LF line ends with " + CrLfCommand(file, holds_end_of_text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!HoldsLoneLf(lines[i], rule)) continue;
    std::string message = LoneLfMessage(lines[i], what);
    if (findings.empty() && lines.size() < lines_needed) {
      const std::size_t count = lines.size();
      message += "; the file reads as " + Number(count) + (count == 1 ? " line" : " lines") +
                 " of " + Number(lines_needed) + ", so " +
                 (count + 1 == lines_needed
                      ? "line " + Number(lines_needed) + " reads"
                      : "lines " + Number(count + 1) + " to " + Number(lines_needed) + " read") +
                 " as empty";
    }
    findings.push_back({file, static_cast<int>(i + 1), message + mend});
  }
  return findings;
}

std::vector<Finding> WithoutLoneLfConsequences(std::vector<Finding> findings,
                                               const std::vector<std::string>& lines,
                                               std::size_t lines_needed, LfLines rule) {
  const auto holds = [rule](const std::string& line) { return HoldsLoneLf(line, rule); };
  if (std::none_of(lines.begin(), lines.end(), holds)) return findings;
  const bool short_file = lines.size() < lines_needed;
  const auto follows = [&](const Finding& finding) {
    if (finding.line <= 0) return false;
    const auto i = static_cast<std::size_t>(finding.line - 1);
    if (i >= lines.size()) return short_file;
    return holds(lines[i]);
  };
  findings.erase(std::remove_if(findings.begin(), findings.end(), follows), findings.end());
  return findings;
}

}  // namespace talvorik::lint
