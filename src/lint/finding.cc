#include "lint/finding.h"

#include <algorithm>
#include <iterator>

namespace talvorik::lint {

std::string FindingLine(const Finding& finding) {
  std::string where = Shown(finding.file) + ":";
  if (finding.line > 0) where += std::to_string(finding.line) + ":";
  return where + " warning: " + finding.message;
}

std::string NoteLine(const std::string& file, const std::string& message) {
  return Shown(file) + ": note: " + message;
}

std::string FindingNoteLine(const Finding& finding) {
  std::string where = Shown(finding.file) + ":";
  if (finding.line > 0) where += std::to_string(finding.line) + ":";
  return where + " note: " + finding.message;
}

std::string SummaryLine(std::size_t warnings, std::size_t unread_files) {
  std::string line =
      "talvorik-lint: " + Number(warnings) + (warnings == 1 ? " warning" : " warnings");
  if (unread_files > 0)
    line += ", " + Number(unread_files) + (unread_files == 1 ? " file" : " files") + " not read";
  return line;
}

std::vector<Finding> InLineOrder(std::vector<Finding> findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

void Append(std::vector<Finding>* to, std::vector<Finding> more) {
  to->insert(to->end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

std::string Number(std::size_t n) { return std::to_string(n); }

std::string LoneLfMessage(const std::string& line, const char* what) {
  const auto count = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
  const std::string ends = count == 1 ? "lone LF line end" : Number(count) + " lone LF line ends";
  return ends + " (Unix style): lines end only at CR, so the text after " +
         (count == 1 ? "it" : "them") + " belongs to " + what;
}

}  // namespace talvorik::lint
