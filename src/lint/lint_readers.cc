#include "lint/lint_readers.h"

#include <cerrno>
#include <cstring>

#include "file/file.h"
#include "file/text_reader.h"
#include "run/config_reader.h"
#include "screens/definition_line.h"
#include "screens/screen_writer.h"
#include "stop/code_locations.h"

namespace talvorik::lint {

namespace {

// The lint reads lines whole, to see what the generator's capacities cut.
constexpr std::size_t kWholeLine = std::string::npos;

// An errno value to explain a failure by; never 0.
int Cause(int os_errno) { return os_errno != 0 ? os_errno : EIO; }

// Reads the first 28 lines whole. Returns 0, or the errno value of the
// first file operation that failed.
int ReadConfigText(const std::string& path, ConfigText* text) {
  file::TextReader reader;
  if (const file::Status status = file::OpenTextReader(path, &reader); !status.ok())
    return Cause(status.os_errno);
  for (int n = 1; n <= run::kConfigLines; ++n) {
    std::string line;
    file::TextLineEnd end = file::TextLineEnd::kEndOfFile;
    if (const file::Status status = file::ReadTextLineWithEnd(reader, kWholeLine, &line, &end);
        !status.ok())
      return Cause(status.os_errno);  // the reader releases its file
    if (end == file::TextLineEnd::kEndOfFile && line.empty()) break;
    text->lines.push_back(line);
    if (end == file::TextLineEnd::kEndOfTextByte) {
      text->end_of_text_line = n;
      break;
    }
    if (end == file::TextLineEnd::kEndOfFile) break;
  }
  if (const file::Status status = file::CloseTextReader(reader); !status.ok())
    return Cause(status.os_errno);
  return 0;
}

// Whether the file named path exists as something else than a regular
// file or a directory; such a file is not opened.
bool IsSpecialFile(const std::string& path) {
  return file::QueryAttributes(path).special != nullptr;
}

// Reads, past a byte 26 in front of the reader, the lines that the scan
// never reads, into *past (cut at 255 as the scan would cut them); the
// first is the rest of the line that holds the byte 26. A further byte 26
// is stepped over too. Returns no failure, or the first file operation
// that failed, as a read of the definition file.
stop::Failure ReadPastEnd(file::TextReader& reader, std::vector<std::string>* past) {
  while (true) {
    if (stop::Failure failure =
            file::FailureOf(file::SkipEndOfText(reader), stop::kDefinitionRead, reader.path);
        !failure.ok())
      return failure;
    std::string line;
    file::TextLineEnd end = file::TextLineEnd::kEndOfFile;
    if (stop::Failure failure = file::FailureOf(
            file::ReadTextLineWithEnd(reader, screens::kDefinitionLineLimit, &line, &end),
            stop::kDefinitionRead, reader.path);
        !failure.ok())
      return failure;
    if (end == file::TextLineEnd::kEndOfFile && line.empty()) return stop::NoFailure();
    past->push_back(line);
    if (end == file::TextLineEnd::kEndOfFile) return stop::NoFailure();
  }
}

}  // namespace

std::string UnreadReason(const std::string& path, int cause) {
  if (cause != kNotRegularFile) return std::strerror(cause);
  const char* special = file::QueryAttributes(path).special;
  return std::string("it is ") + (special != nullptr ? special : "no regular file") +
         ", not a regular file, so it is not opened: talvorik would wait at it, "
         "or read whatever it gives, instead of a file's lines";
}

LintLevel GivenLevel(const std::string& argument) {
  return LintLevel{true, argument, run::LevelTextOf(argument)};
}

int ReadLintedConfig(const std::string& file_name, LintedConfig* linted) {
  linted->file = file_name;
  linted->text = ConfigText{};
  if (IsSpecialFile(file::CutFileName(file_name))) return kNotRegularFile;
  if (int cause = ReadConfigText(file::CutFileName(file_name), &linted->text);
      cause != 0)
    return cause;
  return UnreadCause(run::ReadConfig(file_name, &linted->config));
}

std::string ConfigLine(const LintedConfig& linted, int n) {
  const std::size_t i = static_cast<std::size_t>(n - 1);
  return i < linted.text.lines.size() ? linted.text.lines[i] : std::string();
}

std::vector<LintMenu> EnabledMenus(const shared::RunConfig& config) {
  std::vector<LintMenu> enabled;
  for (const run::MenuConfigLines& menu : run::kMenuConfigLines)
    if (run::MenuIsOn(config, menu)) enabled.push_back({&menu, config.*menu.block});
  return enabled;
}

int UnreadCause(const stop::Failure& failure) {
  return failure.ok() ? 0 : Cause(failure.os_errno);
}

stop::Failure ReadDefinitionText(const shared::RunConfig& config, const shared::MenuKind& kind,
                                 DefinitionText* text) {
  text->file = file::CutFileName(screens::DefinitionFileName(config.MenuDir, kind));
  text->special = false;
  text->lines.clear();
  text->whole.clear();
  text->end_of_text_line = 0;
  text->end_of_text_column = 0;
  text->past_end.clear();
  if (IsSpecialFile(text->file)) {
    text->special = true;
    return stop::NoFailure();
  }
  // Two readers in step: one as the scan reads, one that keeps lines whole.
  file::TextReader scan;
  file::TextReader whole;
  if (stop::Failure failure = file::FailureOf(file::OpenTextReader(text->file, &scan),
                                              stop::kDefinitionOpen, text->file);
      !failure.ok())
    return failure;
  if (stop::Failure failure = file::FailureOf(file::OpenTextReader(text->file, &whole),
                                              stop::kDefinitionOpen, text->file);
      !failure.ok())
    return failure;
  stop::Failure failure;
  while (failure.ok()) {
    bool at_end = false;
    failure = file::FailureOf(file::AtTextEnd(scan, &at_end), stop::kDefinitionEndTest,
                              scan.path);
    if (!failure.ok() || at_end) break;
    std::string line;
    std::string whole_line;
    file::TextLineEnd end = file::TextLineEnd::kEndOfFile;
    failure = file::FailureOf(file::ReadTextLine(scan, screens::kDefinitionLineLimit, &line),
                              stop::kDefinitionRead, scan.path);
    if (failure.ok())
      failure = file::FailureOf(file::ReadTextLineWithEnd(whole, kWholeLine, &whole_line, &end),
                                stop::kDefinitionRead, whole.path);
    text->lines.push_back(line);
    text->whole.push_back(whole_line);
    if (end == file::TextLineEnd::kEndOfTextByte) {
      // The byte 26 stands within this line, after what was read of it.
      text->end_of_text_line = static_cast<int>(text->lines.size());
      text->end_of_text_column = whole_line.size() + 1;
    }
  }
  // A byte 26 at the start of a line stands on the line after the last.
  if (failure.ok() && text->end_of_text_line == 0) {
    std::string empty;
    file::TextLineEnd end = file::TextLineEnd::kEndOfFile;
    failure = file::FailureOf(file::ReadTextLineWithEnd(whole, kWholeLine, &empty, &end),
                              stop::kDefinitionRead, whole.path);
    if (failure.ok() && end == file::TextLineEnd::kEndOfTextByte) {
      text->end_of_text_line = static_cast<int>(text->lines.size()) + 1;
      text->end_of_text_column = 1;
    }
  }
  if (failure.ok() && text->end_of_text_line != 0) failure = ReadPastEnd(whole, &text->past_end);
  // Both readers are closed; the first failure is the one returned.
  stop::Failure scan_close = file::FailureOf(file::CloseTextReader(scan),
                                             stop::kDefinitionClose, scan.path);
  stop::Failure whole_close = file::FailureOf(file::CloseTextReader(whole),
                                              stop::kDefinitionClose, whole.path);
  if (!failure.ok()) return failure;
  if (!scan_close.ok()) return scan_close;
  return whole_close;
}

}  // namespace talvorik::lint
