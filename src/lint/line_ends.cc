/*
 * Turns lines that still contain an LF after reading into findings, and drops the findings that
 * such lines explain. Both functions rest on HoldsLoneLf, so a file without a lone LF gains
 * nothing and loses nothing. Callers filter first and append the lone-LF findings afterwards: the
 * filter would remove those too, since they sit on the very lines it clears.
 */
#include "lint/line_ends.h"

#include <algorithm>

#include "lint/mend_commands.h"

namespace talvorik::lint {

namespace {

bool HoldsLoneLf(const std::string& line) { return line.find('\n') != std::string::npos; }

}  // namespace

std::vector<Finding> LoneLfFindings(const std::string& file,
                                    const std::vector<std::string>& lines,
                                    const char* what, std::size_t lines_needed,
                                    bool holds_end_of_text) {
  std::vector<Finding> findings;
  const std::string mend =
      ": convert the file to CR LF line ends with " + CrLfCommand(file, holds_end_of_text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!HoldsLoneLf(lines[i])) continue;
    std::string message = LoneLfMessage(lines[i], what);
    // Only the first finding tells of the missing lines. With lines_needed 0 the comparison is
    // false for any file, as a size is never below 0.
    if (findings.empty() && lines.size() < lines_needed) {
      const std::size_t count = lines.size();
      message += "; the file reads as " + Number(count) + (count == 1 ? " line" : " lines") +
                 " of " + Number(lines_needed) + ", so " +
                 (count + 1 == lines_needed ? "line " + Number(lines_needed) + " reads"
                                            : "lines " + Number(count + 1) + " to " +
                                                  Number(lines_needed) + " read") +
                 " as empty";
    }
    findings.push_back({file, static_cast<int>(i + 1), message + mend});
  }
  return findings;
}

std::vector<Finding> WithoutLoneLfConsequences(std::vector<Finding> findings,
                                               const std::vector<std::string>& lines,
                                               std::size_t lines_needed) {
  if (std::none_of(lines.begin(), lines.end(), HoldsLoneLf)) return findings;
  const bool short_file = lines.size() < lines_needed;
  const auto follows = [&](const Finding& finding) {
    if (finding.line <= 0) return false;
    const auto i = static_cast<std::size_t>(finding.line - 1);
    if (i >= lines.size()) return short_file;
    return HoldsLoneLf(lines[i]);
  };
  findings.erase(std::remove_if(findings.begin(), findings.end(), follows), findings.end());
  return findings;
}

}  // namespace talvorik::lint
