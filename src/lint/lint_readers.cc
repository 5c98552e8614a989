#include "lint/lint_readers.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "file/file.h"
#include "file/text_reader.h"
#include "lint/finding.h"
#include "lint/spelling_help.h"
#include "run/config_reader.h"
#include "screens/definition_file.h"
#include "screens/definition_line.h"
#include "screens/screen_style.h"
#include "stop/code_locations.h"

namespace talvorik::lint {

namespace {

// The lint reads lines whole, to see what the generator's capacities cut.
constexpr std::size_t kWholeLine = std::string::npos;

// Reads the lines past the byte 26 in front of the reader, as the scan would read them, into *past;
// fails as a read of the definition file.
stop::Failure ReadPastEnd(file::TextReader& reader, std::vector<std::string>* past) {
  while (true) {
    std::string line;
    file::TextLineEnd end = file::TextLineEnd::kEndOfFile;
    file::Status status = file::SkipEndOfText(reader);
    if (status.ok())
      status = file::ReadTextLine(reader, screens::kDefinitionLineLimit, &line, &end);
    if (!status.ok()) return file::FailureOf(status, stop::kDefinitionRead, reader.path);
    if (end == file::TextLineEnd::kEndOfFile && line.empty()) return stop::NoFailure();
    past->push_back(line);
    if (end == file::TextLineEnd::kEndOfFile) return stop::NoFailure();
  }
}

// For a missing file, the first name beside it that differs only in case, with the mv that mends
// it; empty when there is none.
std::string OtherCaseHint(const std::string& path) {
  const std::string directory = file::DirectoryPrefix(path);
  const std::string name = path.substr(directory.size());
  std::vector<std::string> names;
  if (!file::ListDirectory(directory.empty() ? "." : directory, &names).ok()) return std::string();
  std::sort(names.begin(), names.end());
  for (const std::string& other : names)
    if (other != name && Folded(other) == Folded(name))
      return "; " + directory + other +
             " stands there in another case, and names are case-sensitive here: mv " +
             ShellWord(directory + other) + " " + ShellWord(path);
  return std::string();
}

}  // namespace

std::string UnreadReason(const std::string& path, int cause) {
  if (cause == ENOENT) return file::SystemReason(cause) + OtherCaseHint(path);
  if (cause != kNotRegularFile) return file::SystemReason(cause);
  const char* special = file::QueryAttributes(path).special;
  return std::string("it is ") + (special != nullptr ? special : "no regular file") +
         ", not a regular file, so it is not opened: talvorik would wait at it, or read whatever "
         "it gives, instead of a file's lines";
}

int ReadLintedConfig(const std::string& file_name, LintedConfig* linted) {
  *linted = LintedConfig{file_name, {}, 0, {}};
  // A FIFO, device or socket is not opened.
  if (file::QueryAttributes(file::CutFileName(file_name)).special) return kNotRegularFile;
  std::vector<run::ConfigFileLine> lines;
  if (stop::Failure failure = run::ReadConfigLines(file_name, &lines); !failure.ok())
    return UnreadCause(failure);
  linted->config = run::ConfigOf(lines);
  // The text ends with the file or at the line that holds a byte 26.
  for (const run::ConfigFileLine& line : lines) {
    if (line.end == file::TextLineEnd::kEndOfFile && line.whole.empty()) break;
    linted->lines.push_back(line.whole);
    if (line.end == file::TextLineEnd::kEndOfTextByte)
      linted->end_of_text_line = static_cast<int>(linted->lines.size());
    if (line.end != file::TextLineEnd::kCarriageReturn) break;
  }
  return 0;
}

std::string ConfigLine(const LintedConfig& linted, int n) {
  const std::size_t i = static_cast<std::size_t>(n - 1);
  return i < linted.lines.size() ? linted.lines[i] : std::string();
}

const run::MenuConfigLines& ConfigLinesOf(const shared::MenuKind& kind) {
  const auto* at =
      std::find_if(std::begin(run::kMenuConfigLines), std::end(run::kMenuConfigLines),
                   [&](const run::MenuConfigLines& menu) { return menu.kind == &kind; });
  return *at;
}

std::string ScreenDirectoryPath(const shared::RunConfig& config) {
  return file::DirectoryPart(
      screens::MakeScreenNames(config.ScreenDir, shared::kMainMenu.stem, "").color);
}

int UnreadCause(const stop::Failure& failure) {
  if (failure.ok()) return 0;
  return failure.os_errno != 0 ? failure.os_errno : EIO;
}

stop::Failure ReadDefinitionText(const shared::RunConfig& config, const shared::MenuKind& kind,
                                 DefinitionText* text) {
  *text = DefinitionText{};
  text->file = file::CutFileName(screens::DefinitionFileName(config.MenuDir, kind));
  if (file::QueryAttributes(text->file).special) {
    text->special = true;
    return stop::NoFailure();
  }
  file::TextReader reader;
  if (stop::Failure failure = screens::OpenDefinitionFile(kind, config.MenuDir, &reader);
      !failure.ok())
    return failure;
  stop::Failure failure;
  file::TextLineEnd end = file::TextLineEnd::kEndOfFile;
  for (bool have = true; failure.ok() && have;) {
    std::string whole;
    failure = screens::NextDefinitionLine(reader, &whole, &end, &have);
    if (!failure.ok() || !have) break;
    if (end == file::TextLineEnd::kEndOfTextByte) {
      // The byte 26 stands within this line, after what was read of it.
      text->end_of_text_line = static_cast<int>(text->whole.size()) + 1;
      text->end_of_text_column = whole.size() + 1;
    }
    text->whole.push_back(whole);
    screens::CutDefinitionLine(&whole);
    text->lines.push_back(std::move(whole));
  }
  // A byte 26 at the start of a line stands on the line after the last.
  if (failure.ok() && text->end_of_text_line == 0) {
    std::string empty;
    failure = file::FailureOf(file::ReadTextLine(reader, kWholeLine, &empty, &end),
                              stop::kDefinitionRead, reader.path);
    if (failure.ok() && end == file::TextLineEnd::kEndOfTextByte) {
      text->end_of_text_line = static_cast<int>(text->lines.size()) + 1;
      text->end_of_text_column = 1;
    }
  }
  if (failure.ok() && text->end_of_text_line != 0) failure = ReadPastEnd(reader, &text->past_end);
  // The reader is closed either way; the first failure is the one returned.
  const stop::Failure close = screens::CloseDefinitionFile(reader);
  return failure.ok() ? close : failure;
}

}  // namespace talvorik::lint
