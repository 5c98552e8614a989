#include "lint/lint_readers.h"

#include <cerrno>

#include "file/file.h"
#include "file/text_reader.h"
#include "run/config_reader.h"
#include "screens/definition_line.h"
#include "screens/screen_writer.h"

namespace {

// The lint reads lines whole, to see what the generator's capacities cut.
constexpr std::size_t kWholeLine = std::string::npos;

// An errno value to explain a failure by; never 0.
int Cause(int os_errno) { return os_errno != 0 ? os_errno : EIO; }

// Reads the first 28 lines whole. Returns 0, or the errno value of the
// first file operation that failed.
int ReadConfigText(const std::string& path, ConfigText* text) {
  TextReader reader;
  if (OpenTextReader(path, &reader) != 0) return Cause(reader.file.os_errno);
  for (int n = 1; n <= kConfigLines; ++n) {
    std::string line;
    TextLineEnd end = TextLineEnd::kEndOfFile;
    if (ReadTextLineWithEnd(reader, kWholeLine, &line, &end) != 0) {
      const int cause = Cause(reader.file.os_errno);
      ReleaseTextReader(reader);
      return cause;
    }
    if (end == TextLineEnd::kEndOfFile && line.empty()) break;
    text->lines.push_back(line);
    if (end == TextLineEnd::kEndOfTextByte) {
      text->end_of_text_line = n;
      break;
    }
    if (end == TextLineEnd::kEndOfFile) break;
  }
  if (CloseTextReader(reader) != 0) return Cause(reader.file.os_errno);
  return 0;
}

}  // namespace

LintLevel GivenLevel(const std::string& argument) {
  return LintLevel{true, argument, LevelTextOf(argument)};
}

int ReadLintedConfig(const std::string& file_name, LintedConfig* linted) {
  linted->file = file_name;
  linted->text = ConfigText{};
  if (int cause = ReadConfigText(CutFileName(file_name), &linted->text);
      cause != 0)
    return cause;
  const ConfigFailure failure = TryReadConfig(file_name, &linted->config);
  return failure.error == 0 ? 0 : Cause(failure.os_errno);
}

std::string ConfigLine(const LintedConfig& linted, int n) {
  const std::size_t i = static_cast<std::size_t>(n - 1);
  return i < linted.text.lines.size() ? linted.text.lines[i] : std::string();
}

std::vector<LintMenu> EnabledMenus(const RunConfig& config) {
  std::vector<LintMenu> enabled;
  for (const MenuConfigLines& menu : kMenuConfigLines)
    if (MenuIsOn(config, menu)) enabled.push_back({&menu, config.*menu.block});
  return enabled;
}

int ReadDefinitionText(const RunConfig& config, const MenuKind& kind,
                       DefinitionText* text) {
  text->file = CutFileName(DefinitionFileName(config.MenuDir, kind));
  text->lines.clear();
  text->whole.clear();
  // Two readers in step: one as the scan reads, one that keeps lines whole.
  TextReader scan;
  TextReader whole;
  if (OpenTextReader(text->file, &scan) != 0) return Cause(scan.file.os_errno);
  if (OpenTextReader(text->file, &whole) != 0) {
    ReleaseTextReader(scan);
    return Cause(whole.file.os_errno);
  }
  int cause = 0;
  while (cause == 0) {
    bool at_end = false;
    if (AtTextEnd(scan, &at_end) != 0) cause = Cause(scan.file.os_errno);
    if (cause != 0 || at_end) break;
    std::string line;
    std::string whole_line;
    if (ReadTextLine(scan, kDefinitionLineLimit, &line) != 0)
      cause = Cause(scan.file.os_errno);
    else if (ReadTextLine(whole, kWholeLine, &whole_line) != 0)
      cause = Cause(whole.file.os_errno);
    text->lines.push_back(line);
    text->whole.push_back(whole_line);
  }
  if (CloseTextReader(scan) != 0 && cause == 0)
    cause = Cause(scan.file.os_errno);
  if (CloseTextReader(whole) != 0 && cause == 0)
    cause = Cause(whole.file.os_errno);
  return cause;
}
