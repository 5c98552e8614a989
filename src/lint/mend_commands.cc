#include "lint/mend_commands.h"

namespace talvorik::lint {

namespace {

bool IsPlainShellByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string("_-./+,:@%=").find(c) != std::string::npos;
}

std::string Unix2Dos(const char* options, const std::string& file, bool holds_end_of_text) {
  return std::string("unix2dos ") + options + (holds_end_of_text ? "-f " : "") + ShellWord(file);
}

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
  return Unix2Dos("", file, holds_end_of_text);
}

std::string WithoutByteOrderMarkCommand(const std::string& file, bool holds_end_of_text) {
  return Unix2Dos("-r ", file, holds_end_of_text);
}

std::string WithoutEndOfTextCommand(const std::string& file) {
  return "LC_ALL=C sed -i 's/\\x1A//g' " + ShellWord(file);
}

}  // namespace talvorik::lint
