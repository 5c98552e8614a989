/*
 * Turns a parsed command line into ViewOptions and holds the help text and option table the parser
 * works from. ReadViewOptions first passes each option through TakeOption, which catches two forms
 * that exclude each other, and then checks what depends on the whole line: --rows and --plain
 * against the form, the directory, the number of operands. The first mistake ends the reading with
 * its message, and the options may then be half filled.
 */
#include "view/view_options.h"

#include "terminal/rows_option.h"
#include "view/png_picture.h"

namespace talvorik::view {

namespace {

// The order of kViewOptions: kRaw to kLevels stand as ViewForm's forms do.
enum Option { kPlain, kRaw, kHtml, kPng, kLevels, kRows };

// A given option arrives as its index in this array, so the array, Option and ViewForm have to
// keep one order: html is 2 in all three.
constexpr cli::ToolOption kViewOptions[] = {{"plain"},
                                            {"raw"},
                                            {"html", 0, "a directory"},
                                            {"png", 0, "a directory"},
                                            {"levels"},
                                            {"rows", 0, "a number of lines"}};

// Not for kTerminal, whose value 0 would name --plain; the callers ask only when another form is
// chosen.
std::string FormOption(ViewForm form) {
  return "--" + std::string(kViewOptions[static_cast<int>(form)].name);
}

std::string TakeOption(const cli::GivenOption& given, ViewOptions* options) {
  if (given.option == kPlain) {
    options->plain = true;
    return std::string();
  }
  if (given.option == kRows) {
    options->rows_given = true;
    return terminal::ReadRowsOption(given.value, &options->rows);
  }
  // Only 1 to 4, kRaw to kLevels, are meant to reach this cast, as plain and rows have returned
  // above. The same form may be given twice, and the later directory holds: --html a --html b
  // writes into b.
  const auto form = static_cast<ViewForm>(given.option);
  if (form == ViewForm::kHtml || form == ViewForm::kPng) options->directory = given.value;
  // Another form chosen before cannot go with this one.
  if (options->form != ViewForm::kTerminal && options->form != form)
    return FormOption(options->form) + " and " + FormOption(form) + " cannot be used together";
  options->form = form;
  return std::string();
}

}  // namespace

std::string ReadViewOptions(const cli::CommandLine& line, ViewOptions* options) {
  for (const cli::GivenOption& given : line.options)
    if (std::string error = TakeOption(given, options); !error.empty()) return error;
  const std::size_t operands = line.operands.size();
  // Checked after the loop, since the form may follow --rows on the line. rows_given is asked and
  // not the number, so that --rows with the default value is refused as well.
  if (options->rows_given && options->form != ViewForm::kTerminal &&
      options->form != ViewForm::kHtml)
    return "--rows has no use with " + FormOption(options->form);
  // This form returns before the checks for LEVEL, which leaves level_argument empty.
  if (options->form == ViewForm::kLevels) {
    if (options->plain) return "--plain has no use with --levels";
    if (operands != 1) return "--levels takes CONFIG alone";
    options->config_file = line.operands[0];
    return std::string();
  }
  if (options->directory.empty() &&
      (options->form == ViewForm::kHtml || options->form == ViewForm::kPng))
    return FormOption(options->form) + " needs a directory";
  if (operands != 2)
    return operands < 2 ? "CONFIG and LEVEL are both needed" : "too many arguments";
  options->config_file = line.operands[0];
  options->level_argument = line.operands[1];
  // Asked last and only for --png, so that a mistake in the line is told before missing picture
  // support.
  const std::string missing = options->form == ViewForm::kPng ? PictureSupport() : "";
  return missing.empty() ? missing : "--png cannot draw: " + missing;
}

// The extern declaration in the header gives this const external linkage, without which other
// sources could not link to it.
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

}  // namespace talvorik::view
