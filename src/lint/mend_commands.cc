#include "lint/mend_commands.h"

namespace talvorik::lint {

namespace {

bool IsPlainShellByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string("_-./+,:@%=").find(c) != std::string::npos;
}

// unix2dos comes with the Debian package dos2unix, which the package
// only suggests; sed, always there, does the same as the script given.
std::string Unix2Dos(const char* options, const std::string& file, bool holds_end_of_text,
                     const char* sed_script) {
  const std::string word = ShellWord(file);
  return std::string("unix2dos ") + options + (holds_end_of_text ? "-f " : "") + word +
         " (Debian package dos2unix) or LC_ALL=C sed -i " + sed_script + " " + word;
}

// Ends every line with one CR before its LF, and the last line with a CR.
const char* const kCrLfScript = "'s/\\r\\?$/\\r/'";

}  // namespace

std::string ShellQuoted(const std::string& text) {
  bool plain = !text.empty();
  for (const char c : text) plain = plain && IsPlainShellByte(c);
  if (plain) return text;
  std::string word = "'";
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

std::string ShellWord(const std::string& name) {
  return ShellQuoted(name.starts_with('-') ? "./" + name : name);
}

std::string CrLfCommand(const std::string& file, bool holds_end_of_text) {
  return Unix2Dos("", file, holds_end_of_text, kCrLfScript);
}

std::string WithoutByteOrderMarkCommand(const std::string& file, bool holds_end_of_text) {
  return Unix2Dos("-r ", file, holds_end_of_text, "'1s/^\\xEF\\xBB\\xBF//; s/\\r\\?$/\\r/'");
}

std::string WithoutEndOfTextCommand(const std::string& file) {
  return "LC_ALL=C sed -i 's/\\x1A//g' " + ShellWord(file);
}

}  // namespace talvorik::lint
