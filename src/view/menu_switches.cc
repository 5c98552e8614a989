#include "view/menu_switches.h"

#include <cstring>
#include <vector>

#include "cli/shown_bytes.h"
#include "file/file.h"
#include "file/text_reader.h"
#include "run/config_lines.h"

namespace talvorik::view {

namespace {

// The configuration's lines up to the last switch line, each cut to its
// slot's capacity as the reader cuts it. Returns 0, or the errno value of
// the first failed file operation. Only read: the close need not count.
int ReadSwitchLines(const std::string& config_file, std::vector<std::string>* lines) {
  const int last = std::rbegin(run::kMenuConfigLines)->switch_line;
  shared::RunConfig unused;
  file::TextReader reader;
  if (const file::Status status = file::OpenTextReader(file::CutFileName(config_file), &reader);
      !status.ok())
    return status.os_errno;
  for (int n = 1; n <= last; ++n) {
    std::string line;
    file::TextLineEnd end = file::TextLineEnd::kEndOfFile;
    // The reader releases its file when it goes.
    if (const file::Status status =
            file::ReadTextLine(reader, run::ConfigSlotOf(n, &unused).capacity, &line, &end);
        !status.ok())
      return status.os_errno;
    lines->push_back(line);
  }
  return 0;
}

}  // namespace

std::string NoMenuMessage(const std::string& config_file) {
  std::string message =
      cli::Shown(config_file) + ": no menu is switched on, so talvorik writes no screen";
  std::vector<std::string> lines;
  if (const int cause = ReadSwitchLines(config_file, &lines); cause != 0) {
    message +=
        std::string(" (its switch lines cannot be read again: ") + std::strerror(cause) + ")";
  } else {
    const char* separator = ": ";
    for (const run::MenuConfigLines& menu : run::kMenuConfigLines) {
      const std::string& line = lines[static_cast<std::size_t>(menu.switch_line - 1)];
      message += separator + std::string("line ") + std::to_string(menu.switch_line) + " is " +
                 cli::Quoted(line) + ", not \"" + menu.keyword + "\"";
      separator = "; ";
    }
    message += " (a switch must hold its keyword exactly: upper case, no blanks)";
  }
  return message + "; talvorik-lint " + cli::Shown(config_file) + " tells more";
}

}  // namespace talvorik::view
