/*
 * Turns the command line into ViewOptions, or into the text of the first problem found; empty text
 * means success. The arguments are copied, negative levels are disguised, getopt_long reads the
 * options, and ParseViewOptions then checks how they combine and takes CONFIG and LEVEL. Arguments
 * must be read through CommandLine::Text, which undoes the disguise. The state lies partly in
 * getopt's globals, so the operands are taken only after ReadOptions has ended.
 */
#include "view/view_options.h"

#include <getopt.h>

#include <set>
#include <vector>

#include "terminal/rows_option.h"
#include "view/view_forms.h"

namespace talvorik::view {

namespace {

// Starting above every byte value keeps these codes apart from 'h' and from getopt's own ':' and
// '?'.
enum Option { kPlain = 256, kRaw, kHtml, kPng, kLevels, kVersion, kRows };

constexpr option kOptions[] = {
    {"plain", no_argument, nullptr, kPlain},
    {"raw", no_argument, nullptr, kRaw},
    {"html", required_argument, nullptr, kHtml},
    {"png", required_argument, nullptr, kPng},
    {"levels", no_argument, nullptr, kLevels},
    {"rows", required_argument, nullptr, kRows},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

const char* FormOption(ViewForm form) {
  switch (form) {
    case ViewForm::kRaw: return "--raw";
    case ViewForm::kHtml: return "--html";
    case ViewForm::kPng: return "--png";
    case ViewForm::kLevels: return "--levels";
    // The terminal form is what runs without an option, so it has no name to show.
    case ViewForm::kTerminal: break;
  }
  return "";
}

// Sets the form unless another one was chosen before.
std::string ChooseForm(ViewForm form, ViewOptions* options) {
  // kTerminal counts as nothing chosen yet. "--raw --raw" passes, while "--raw --levels" is
  // refused with both names.
  if (options->form != ViewForm::kTerminal && options->form != form)
    return std::string(FormOption(options->form)) + " and " + FormOption(form) +
           " cannot be used together";
  options->form = form;
  return std::string();
}

// The number after --rows, as typed (a negative one unhidden).
std::string ReadRows(const std::string& text, ViewOptions* options) {
  if (std::string error = terminal::ReadRowsOption(text, &options->rows); !error.empty())
    return error;
  // Kept apart from the number, so that --rows counts as given even when it repeats the default.
  options->rows_given = true;
  return std::string();
}

// A negative level ("-1", "-$10") is an argument, not an option: every
// short option is a letter. getopt_long would take it for one, so it sees
// such an argument with another first byte, put back once it is read.
constexpr char kHiddenDash = '\x01';

bool IsNegativeLevel(const std::string& argument) {
  // "-1" and "-$10" pass on to the letter test; "-" alone and whatever starts with "--" do not.
  if (argument.size() < 2 || argument[0] != '-' || argument[1] == '-') return false;
  const char second = argument[1];
  return !((second >= 'a' && second <= 'z') || (second >= 'A' && second <= 'Z'));
}

// The command line as getopt_long may permute it, with negative levels
// hidden from it.
struct CommandLine {
  // argv and hidden point into these strings, so once they are filled texts must not grow or
  // change, and the struct must not be copied.
  std::vector<std::string> texts;
  std::vector<char*> argv;
  // Addresses, not contents: an argument typed with the byte 0x01 in front is left as it is.
  std::set<const char*> hidden;

  std::string Text(const char* argument) const {
    std::string text = argument;
    // In "--rows -5" the value is an argument of its own, hidden and restored here. In "--rows=-5"
    // optarg points inside an argument that was never hidden, so nothing changes.
    if (hidden.count(argument) != 0) text[0] = '-';
    return text;
  }
};

void HideNegativeLevels(int argc, char** argv, CommandLine* line) {
  // All strings are in place before the loop takes their addresses.
  line->texts.assign(argv, argv + argc);
  for (std::string& text : line->texts) {
    // The first text is the program's name and stays as it is.
    const bool hide = &text != &line->texts[0] && IsNegativeLevel(text);
    if (hide) text[0] = kHiddenDash;
    line->argv.push_back(text.data());
    if (hide) line->hidden.insert(text.data());
  }
  // argv ends in a null pointer, as main's does.
  line->argv.push_back(nullptr);
}

// What getopt_long found wrong with the option it just read.
std::string OptionError(int option, char** argv, const CommandLine& line) {
  // The leading ':' in the option string makes getopt_long return ':' for a missing argument, with
  // the option's code in optopt.
  if (option == ':') {
    if (optopt == kRows) return terminal::RowsOptionMissing();
    for (const struct option& known : kOptions)
      if (known.val == optopt && known.name != nullptr)
        return std::string("--") + known.name + " needs a directory";
    return "an option needs an argument";
  }
  // For an unknown short option optopt holds its letter; for an unknown long one it is 0, and the
  // argument just passed is shown instead.
  if (optopt != 0) return std::string("unknown option -") + static_cast<char>(optopt);
  return "unknown option " + line.Text(argv[optind - 1]);
}

std::string ReadOptions(CommandLine* line, ViewOptions* options) {
  const int argc = static_cast<int>(line->texts.size());
  char** argv = line->argv.data();
  optind = 0;  // start afresh, GNU getopt's full reset
  opterr = 0;  // the errors are told below, in the tool's own words
  int option;
  // By default getopt_long moves the operands behind the options, so options may also follow
  // CONFIG. It moves only pointers, so the addresses in hidden still match. At -1 optind stands at
  // the first operand.
  while ((option = getopt_long(argc, argv, ":h", kOptions, nullptr)) != -1) {
    std::string error;
    switch (option) {
      case kPlain: options->plain = true; break;
      case kRaw: error = ChooseForm(ViewForm::kRaw, options); break;
      case kHtml:
      case kPng:
        error = ChooseForm(option == kHtml ? ViewForm::kHtml : ViewForm::kPng, options);
        // When the same form is given twice, the last directory holds.
        options->directory = line->Text(optarg);
        break;
      case kLevels: error = ChooseForm(ViewForm::kLevels, options); break;
      case kRows: error = ReadRows(line->Text(optarg), options); break;
      case 'h': options->help = true; break;
      case kVersion: options->version = true; break;
      default: return OptionError(option, argv, *line);
    }
    if (!error.empty()) return error;
  }
  return std::string();
}

}  // namespace

std::string ParseViewOptions(int argc, char** argv, ViewOptions* options) {
  CommandLine line;
  HideNegativeLevels(argc, argv, &line);
  if (std::string error = ReadOptions(&line, options); !error.empty()) return error;
  // Reads the reordered copy, not main's argv, whose order may differ.
  const auto argument = [&](int i) { return line.Text(line.argv[optind + i]); };
  // Help and version need no operands, so they leave before the checks below; a wrong option was
  // already reported above.
  if (options->help || options->version) return std::string();
  const int arguments = argc - optind;
  if (options->rows_given && options->form != ViewForm::kTerminal &&
      options->form != ViewForm::kHtml)
    return std::string("--rows has no use with ") + FormOption(options->form);
  if (options->form == ViewForm::kLevels) {
    if (options->plain) return "--plain has no use with --levels";
    if (arguments != 1) return "--levels takes CONFIG alone";
    options->config_file = argument(0);
    return std::string();
  }
  // Catches an empty argument, as in --html "", which getopt_long accepts.
  if (options->directory.empty() &&
      (options->form == ViewForm::kHtml || options->form == ViewForm::kPng))
    return std::string(FormOption(options->form)) + " needs a directory";
  if (arguments != 2)
    return arguments < 2 ? "CONFIG and LEVEL are both needed"
                         : "too many arguments";
  options->config_file = argument(0);
  // The level is back as typed: "-1" arrives as "-1".
  options->level_argument = argument(1);
  return std::string();
}

// The options here are written by hand, so a change to kOptions needs one here too.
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
    "Exit status: 0 on success; 1 when standard output or a file in DIR cannot\n"
    "be written; 2 for a wrong command line or --png without libansilove; when\n"
    "CONFIG or a menu definition file cannot be read, talvorik's error number,\n"
    "after its \"Runtime error\" report on standard output (standard error\n"
    "names the file and the reason).\n",
    kViewUsage};

std::string ViewTryHelp() {
  // Ends its own line, because the usage error prints nothing after it.
  return "Try 'talvorik-view --help' for more information.\n";
}

}  // namespace talvorik::view
