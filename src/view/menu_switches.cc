/*
 * Builds one message that walks the table of menu switches and sets each switch line, as read,
 * beside the keyword it had to match.
 */
#include "view/menu_switches.h"

#include "cli/shown_bytes.h"

namespace talvorik::view {

std::string NoMenuMessage(const std::string& config_file,
                          const std::vector<run::ConfigFileLine>& lines) {
  std::string message =
      cli::Shown(config_file) + ": no menu is switched on, so talvorik writes no screen";
  const char* separator = ": ";
  for (const run::MenuConfigLines& menu : run::kMenuConfigLines) {
    const std::string& line = lines[static_cast<std::size_t>(menu.switch_line - 1)].whole;
    message += separator + std::string("line ") + std::to_string(menu.switch_line) + " is " +
               cli::Quoted(line.substr(0, run::kTextCapacity)) + ", not \"" + menu.keyword + "\"";
    separator = "; ";
  }
  return message + " (a switch must hold its keyword exactly: upper case, no blanks)" +
         "; talvorik-lint " + cli::Shown(config_file) + " tells more";
}

}  // namespace talvorik::view
