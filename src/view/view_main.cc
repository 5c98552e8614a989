// talvorik-view: shows what a caller at any security level sees, the menu screens that talvorik
// writes, composed in memory and never written into the board.
//
//   talvorik-view [--plain] [--rows N] [--raw | --html DIR | --png DIR] CONFIG LEVEL
//   talvorik-view --levels CONFIG

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/shown_bytes.h"
#include "cli/tool_output.h"
#include "file/file.h"
#include "run/config_reader.h"
#include "shared/run_menus.h"
#include "stop/failure.h"
#include "terminal/caller_screen.h"
#include "view/png_picture.h"
#include "view/view_forms.h"

using namespace talvorik;

namespace {

// The options in the order of kViewOptions; the forms are the first four, and kText, the form
// without an option, follows them all.
enum Option { kRaw, kHtml, kPng, kLevels, kPlain, kRows, kText };

constexpr cli::ToolOption kViewOptions[] = {
    {"raw"},   {"html", 0, "a directory"},      {"png", 0, "a directory"}, {"levels"},
    {"plain"}, {"rows", 0, "a number of lines"}};

const cli::ToolDescription kViewTool = {
    "talvorik-view",
    "Usage: talvorik-view [OPTION]... CONFIG LEVEL\n"
    "       talvorik-view --levels CONFIG\n"
    "Shows the menu screens that talvorik writes for the configuration CONFIG\n"
    "and the security level LEVEL, composed in memory by talvorik's own code.\n"
    "Nothing is written into the board: no screen, no run record, no temporary file.\n"
    "\n"
    "  (no option)   the colour screens as an 80-column caller's terminal\n"
    "                shows them, in UTF-8 and colour, each under a heading\n"
    "                naming the menu and the file talvorik writes\n"
    "  --plain       the plain screens (.BBS) instead of the colour screens\n"
    "  --raw         the screens' exact bytes (code page 437, CR LF), no heading\n"
    "  --html DIR    one HTML page per menu and index.html, written into DIR\n"
    "  --png DIR     one PNG picture per menu, drawn by libansilove, into DIR\n"
    "  --levels      for each menu, the bands of levels with the same screens\n"
    "                and the entries each band adds\n"
    "  --rows N      the caller's terminal has N lines (default 24): the text\n"
    "                and the pages show what scrolls away above them\n"
    "  -h, --help    show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Options may stand anywhere before \"--\"; a negative level (-5) is no option.\n"
    "Exit status: 0 on success; 1 when a file in DIR cannot be written; 64 for a\n"
    "wrong command line or --png without libansilove; when standard output cannot\n"
    "be written, talvorik's error number for it (101: the disk is full); when\n"
    "CONFIG or a menu definition file cannot be read, talvorik's error number,\n"
    "after its \"Runtime error\" report on standard output (standard error\n"
    "names the file and the reason).\n"
    "\n"
    "Manual: man talvorik-view\n",
    kViewOptions};

// The status when a file of the output directory, or a picture, failed.
constexpr int kNotWritten = 1;

struct Options {
  Option form = kText;
  bool plain = false;     // the plain screens instead of the colour ones
  std::string directory;  // kHtml and kPng: where the files go
  std::string config_file;
  std::string level_text;  // empty for kLevels
  int rows = terminal::kDefaultTerminalRows;
};

std::string OptionName(Option option) { return "--" + std::string(kViewOptions[option].name); }

// One form at most, --plain and --rows where the form has a use for them, then CONFIG and LEVEL
// (CONFIG alone for --levels), and --png only where pictures can be drawn. Returns the empty text,
// or what is wrong.
std::string ReadOptions(const cli::CommandLine& line, Options* options) {
  bool rows_given = false;
  for (const cli::GivenOption& given : line.options) {
    const auto option = static_cast<Option>(given.option);
    if (option == kPlain) {
      options->plain = true;
    } else if (option == kRows) {
      rows_given = true;
      if (std::string error = terminal::ReadRowsOption(given.value, &options->rows); !error.empty())
        return error;
    } else if (options->form != kText && options->form != option) {
      return OptionName(options->form) + " and " + OptionName(option) + " cannot be used together";
    } else {
      options->form = option;
      options->directory = given.value;
    }
  }
  const Option form = options->form;
  const std::vector<std::string>& operands = line.operands;
  if (rows_given && form != kText && form != kHtml)
    return "--rows has no use with " + OptionName(form);
  if (form == kLevels) {
    if (options->plain) return "--plain has no use with --levels";
    if (operands.size() != 1) return "--levels takes CONFIG alone";
    options->config_file = operands[0];
    return std::string();
  }
  if (options->directory.empty() && (form == kHtml || form == kPng))
    return OptionName(form) + " needs a directory";
  if (operands.size() != 2)
    return operands.size() < 2 ? "CONFIG and LEVEL are both needed" : "too many arguments";
  options->config_file = operands[0];
  options->level_text = run::LevelTextOf(operands[1]);
  const std::string missing = form == kPng ? view::PictureSupport() : "";
  return missing.empty() ? missing : "--png cannot draw: " + missing;
}

// Standard output, checked: a failed write is told and gives the status.
int Print(const std::string& text) {
  cli::Output out;
  cli::Write(&out, text);
  return cli::OutputStatus(kViewTool.name, out);
}

// Writes talvorik's report of the failure on standard output and gives its error number as the exit
// status, as talvorik itself ends; standard error names the file and the reason, which the report
// does not.
int Reported(const stop::Failure& failure) {
  const std::string reason = failure.os_errno != 0 ? file::SystemReason(failure.os_errno)
                                                   : "error " + std::to_string(failure.error);
  cli::Tell(kViewTool.name, "cannot read " + failure.path + ": " + reason);
  cli::Output out;
  cli::Write(&out, stop::FailureReport(failure));  // its status is the failure's, told or not
  return failure.error;
}

// Why a configuration switches no menu on: each switch line as read, quoted, against the keyword it
// must hold exactly.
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

}  // namespace

int main(int argc, char** argv) {
  const cli::CommandLine line = cli::ReadCommandLine(argc, argv, kViewTool);
  Options options;
  const std::string problem = ReadOptions(line, &options);
  if (const auto status = cli::AnswerCommandLine(kViewTool, line, problem)) return *status;

  // A file that cannot be read ends here with talvorik's report.
  std::vector<run::ConfigFileLine> lines;
  if (stop::Failure failure = run::ReadConfigLines(options.config_file, &lines); !failure.ok())
    return Reported(failure);
  const shared::RunConfig config = run::ConfigOf(lines);
  if (shared::MenusOfRun(config).empty())
    cli::Tell(kViewTool.name, NoMenuMessage(options.config_file, lines));
  std::vector<view::MenuDefinitions> menus;
  if (stop::Failure failure = view::ReadMenuDefinitions(config, &menus); !failure.ok())
    return Reported(failure);

  // The form asked for, on the screens composed as talvorik would write them.
  if (options.form == kLevels) return Print(view::LevelsText(menus));
  const std::vector<view::ViewedScreen> screens =
      view::ViewScreens(config, menus, options.level_text, options.plain);
  if (options.form == kText || options.form == kRaw)
    return Print(view::ScreensText(screens, options.form == kRaw, options.rows));
  const std::string failure = view::WriteFiles(screens, options.form == kPng, options.level_text,
                                               options.directory, options.rows);
  if (failure.empty()) return 0;
  cli::Tell(kViewTool.name, failure);
  return kNotWritten;
}
