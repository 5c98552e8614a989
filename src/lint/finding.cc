/*
 * Turns findings into the lint's output lines and orders and joins lists of them, while the shell
 * helpers make text fit to paste into a command.
 */
#include "lint/finding.h"

#include <algorithm>
#include <iterator>

namespace talvorik::lint {

namespace {

std::string LineOf(const Finding& finding, const char* kind) {
  std::string where = Shown(finding.file) + ":";
  if (finding.line > 0) where += std::to_string(finding.line) + ":";
  return where + " " + kind + ": " + finding.message;
}

bool IsPlainShellByte(char c) {
  // Spelled-out ranges do not depend on the locale, and a byte above 127 matches none, so it gets
  // quoted.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string("_-./+,:@%=").find(c) != std::string::npos;
}

}  // namespace

std::string FindingLine(const Finding& finding) { return LineOf(finding, "warning"); }

std::string NoteLine(const Finding& note) { return LineOf(note, "note"); }

std::string SummaryLine(std::size_t warnings, std::size_t unread_files) {
  std::string line = "talvorik-lint: " + Counted(warnings, "warning", "warnings");
  if (unread_files > 0) line += ", " + Counted(unread_files, "file", "files") + " not read";
  return line;
}

std::string Counted(std::size_t n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

std::string AtLevel(const std::string& level_text) { return "at level " + Shown(level_text); }

std::vector<Finding> InLineOrder(std::vector<Finding> findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

void Append(std::vector<Finding>* to, std::vector<Finding> more) {
  to->insert(to->end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

std::string ShellQuoted(const std::string& text) {
  // Empty text needs quotes too: bare, it would vanish as an argument.
  bool plain = !text.empty();
  for (const char c : text) plain = plain && IsPlainShellByte(c);
  if (plain) return text;
  std::string word = "'";
  // Nothing escapes a quote inside single quotes, so it closes them, adds \' and reopens: it's
  // becomes 'it'\''s'.
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

std::string ShellWord(const std::string& name) {
  // The shell strips quotes, so they cannot hide a leading "-"; "-a b" becomes './-a b'.
  return ShellQuoted(name.starts_with('-') ? "./" + name : name);
}

}  // namespace talvorik::lint
