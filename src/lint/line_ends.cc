#include "lint/line_ends.h"

#include <algorithm>
#include <string_view>

#include "run/config_lines.h"
#include "screens/definition_line.h"

namespace talvorik::lint {

namespace {

// unix2dos comes with the Debian package dos2unix, which the package only suggests, and takes a
// file with a byte 26 for binary without -f; sed, always there, does the same as the script given.
std::string Unix2Dos(const char* options, const std::string& file, bool holds_end_of_text,
                     const char* sed_script) {
  const std::string word = ShellWord(file);
  return std::string("unix2dos ") + options + (holds_end_of_text ? "-f " : "") + word +
         " (Debian package dos2unix) or LC_ALL=C sed -i " + sed_script + " " + word;
}

// Ends every line with one CR before its LF, and the last line with a CR.
const char* const kCrLfScript = "'s/\\r\\?$/\\r/'";

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The blanks before a definition line's key: a line saved on Unix goes on after its LF with them.
constexpr std::string_view kKeyPrefix = "   ";

// Whether the LF at line[at] is a byte of the line's description.
bool InDescription(const std::string& line, std::size_t at) {
  const std::size_t column = screens::DescriptionColumn(line);
  if (column == 0 || at < column - 1) return false;
  if (at >= column - 1 + screens::CommandDescription(line).size()) return false;
  return line.compare(at + 1, kKeyPrefix.size(), kKeyPrefix) != 0;
}

bool HoldsLoneLf(const std::string& line, TextKind kind) {
  for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 1))
    if (kind == TextKind::kConfiguration || !InDescription(line, at)) return true;
  return false;
}

// The message for the lone LFs in line, told in a file of lines_needed lines (0: no such need) that
// holds count lines as read.
std::string LoneLfMessage(const std::string& line, TextKind kind, std::size_t count,
                          std::size_t lines_needed) {
  const auto lfs = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
  std::string message =
      (lfs == 1 ? "lone LF line end" : std::to_string(lfs) + " lone LF line ends") +
      " (Unix style): lines end only at CR, so the text after " + (lfs == 1 ? "it" : "them") +
      " belongs to " + (kind == TextKind::kConfiguration ? "this line's value" : "this line");
  if (count >= lines_needed) return message;
  return message + "; the file reads as " + Counted(count, "line", "lines") + " of " +
         std::to_string(lines_needed) + ", so " +
         ReadAsEmpty(static_cast<int>(count) + 1, static_cast<int>(lines_needed));
}

// Removes a UTF-8 byte-order mark and gives the file CR LF line ends.
std::string WithoutByteOrderMarkCommand(const std::string& file, bool holds_end_of_text) {
  return Unix2Dos("-r ", file, holds_end_of_text, "'1s/^\\xEF\\xBB\\xBF//; s/\\r\\?$/\\r/'");
}

}  // namespace

std::vector<Finding> WithLoneLfsTold(std::vector<Finding> findings, const std::string& file,
                                     const std::vector<std::string>& lines, bool holds_end_of_text,
                                     TextKind kind) {
  const auto holds = [kind](const std::string& line) { return HoldsLoneLf(line, kind); };
  if (std::none_of(lines.begin(), lines.end(), holds)) return InLineOrder(std::move(findings));
  const std::size_t needed =
      kind == TextKind::kConfiguration ? static_cast<std::size_t>(run::kConfigLines) : 0;
  const auto follows = [&](const Finding& finding) {
    if (finding.line <= 0) return false;
    const auto i = static_cast<std::size_t>(finding.line - 1);
    return i >= lines.size() ? lines.size() < needed : holds(lines[i]);
  };
  findings.erase(std::remove_if(findings.begin(), findings.end(), follows), findings.end());
  // A byte-order mark on the first line is hidden with that line's other findings: one command
  // mends both.
  const std::string mend =
      StartsWithByteOrderMark(lines.front())
          ? ": convert the file to CR LF line ends and remove its UTF-8 byte-order mark with " +
                WithoutByteOrderMarkCommand(file, holds_end_of_text)
          : ": convert the file to CR LF line ends with " +
                Unix2Dos("", file, holds_end_of_text, kCrLfScript);
  bool first = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!holds(lines[i])) continue;
    findings.push_back(
        {file, static_cast<int>(i + 1),
         LoneLfMessage(lines[i], kind, first ? lines.size() : needed, needed) + mend});
    first = false;
  }
  return InLineOrder(std::move(findings));
}

std::string ReadAsEmpty(int from, int to) {
  if (from == to) return "line " + std::to_string(from) + " reads as empty";
  return "lines " + std::to_string(from) + " to " + std::to_string(to) + " read as empty";
}

bool StartsWithByteOrderMark(const std::string& first_line) {
  return first_line.starts_with(kByteOrderMark);
}

std::string ByteOrderMarkMessage(const std::string& file, const std::string& consequence,
                                 bool holds_end_of_text) {
  return "the file begins with a UTF-8 byte-order mark (\\xEF\\xBB\\xBF, which Notepad writes at "
         "the start of a UTF-8 file): the generator reads it as the first 3 bytes of line 1, so " +
         consequence + "; save the file without it, for example with " +
         WithoutByteOrderMarkCommand(file, holds_end_of_text);
}

}  // namespace talvorik::lint
