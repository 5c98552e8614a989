/*
 * Turns a split command line into RefreshOptions and defines the tool description, with its option
 * table and help text. ReadRefreshOptions takes the options first, then operand 0 as CONFIG, then
 * each further operand as a range or a single level, and at the end drops repeated levels. The
 * helpers return what is wrong as text, and an empty string for success. The first problem ends
 * the reading and leaves the options partly filled, so they are of use only when the result is
 * empty.
 */
#include "refresh/refresh_options.h"

#include <cstdlib>
#include <unordered_set>

#include "cli/shown_bytes.h"
#include "file/file.h"
#include "run/config_reader.h"
#include "screens/definition_line.h"

namespace talvorik::refresh {

namespace {

// The order of kRefreshOptions.
enum Option { kCheck, kQuiet, kLeftoverAge };

// ReadRefreshOptions compares an option's number with the enumerators above, so an entry added or
// moved here needs the same change there; otherwise one option would be taken for another.
constexpr cli::ToolOption kRefreshOptions[] = {
    {"check", 'n'}, {"quiet", 'q'}, {"leftover-age", 0, "a number of minutes"}};

// Six digits: almost two years, and no overflow in seconds.
constexpr std::size_t kMostMinuteDigits = 6;

const std::string kRangeMark = "..";

// A decimal level of a range: an optional "-" and digits, within the levels a run can have.
bool ReadRangeEnd(const std::string& text, long* level) {
  // The index of the first digit: 1 after a minus sign, otherwise 0.
  const std::size_t digits = text.size() > 0 && text[0] == '-' ? 1 : 0;
  // The first test refuses an empty text and a lone "-". With at most six digits strtol cannot
  // overflow, even where long has 32 bits, so the bounds below are compared with the true number.
  if (text.size() == digits || text.size() > digits + 6 ||
      text.find_first_not_of("0123456789", digits) != std::string::npos)
    return false;
  *level = std::strtol(text.c_str(), nullptr, 10);
  return *level >= screens::kLowestNumber && *level <= screens::kHighestNumber;
}

// mark is where the first ".." starts: in "0..255" it is 1, so the ends are "0" and the text from
// 3 on, "255". With a third dot, as in "1...5", the second end is ".5" and is refused. The levels
// are added as plain decimal text, so "007..009" gives "7", "8" and "9".
std::string AddRange(const std::string& argument, std::size_t mark,
                     std::vector<std::string>* levels) {
  long from = 0;
  long to = 0;
  if (!ReadRangeEnd(argument.substr(0, mark), &from) ||
      !ReadRangeEnd(argument.substr(mark + kRangeMark.size()), &to))
    return "\"" + argument + "\" is no range FROM..TO of decimal levels from " +
           std::to_string(screens::kLowestNumber) + " to " +
           std::to_string(screens::kHighestNumber);
  if (from > to) return "the range \"" + argument + "\" runs downwards";
  for (long level = from; level <= to; ++level) levels->push_back(std::to_string(level));
  return std::string();
}

// One level, kept as talvorik keeps it: any text, which talvorik puts after ScreenDir and the stem,
// so that a directory in it would lead out.
std::string AddLevel(const std::string& argument, std::vector<std::string>* levels) {
  // The directory test looks at the text that is kept, not at the argument as given, since the
  // kept text is what goes into the screens' names.
  const std::string level = run::LevelTextOf(argument);
  if (const std::string directory = file::DirectoryPrefix(level); !directory.empty())
    return "the level \"" + argument + "\" names the directory \"" + directory +
           "\", so its screens would not stand in the screen directory";
  levels->push_back(level);
  return std::string();
}

// The number after --leftover-age: decimal digits alone.
std::string ReadLeftoverAge(const std::string& text, int* minutes) {
  // These tests must come before std::stoi, which throws on a text without digits and on a number
  // too large for int. Six digits fit, and a sign or a space is refused.
  if (text.empty() || text.size() > kMostMinuteDigits ||
      text.find_first_not_of("0123456789") != std::string::npos)
    return "--leftover-age takes a number of minutes from 0 to 999999, not '" + cli::Shown(text) +
           "'";
  *minutes = std::stoi(text);
  return std::string();
}

}  // namespace

std::string ReadRefreshOptions(const cli::CommandLine& line, RefreshOptions* options) {
  // A repeated --leftover-age overwrites the earlier value, so the last one counts. A bad value is
  // reported before a missing CONFIG, because the operands are looked at only afterwards.
  for (const cli::GivenOption& given : line.options) {
    if (given.option != kLeftoverAge)
      (given.option == kCheck ? options->check : options->quiet) = true;
    else if (std::string error = ReadLeftoverAge(given.value, &options->leftover_minutes);
             !error.empty())
      return error;
  }
  if (line.operands.empty()) return "CONFIG is needed";
  options->config_file = line.operands[0];
  for (std::size_t i = 1; i < line.operands.size(); ++i) {
    const std::string& argument = line.operands[i];
    // After "--" every argument is one level: a text with ".." can be one too.
    const std::size_t mark =
        i < line.first_after_end ? argument.find(kRangeMark) : std::string::npos;
    std::string error = mark != std::string::npos ? AddRange(argument, mark, &options->levels)
                                                  : AddLevel(argument, &options->levels);
    if (!error.empty()) return error;
  }
  // Each level once, where it was first given.
  std::unordered_set<std::string> given;
  // insert reports false for a level already in the set, and that copy is erased: "5 0..6" becomes
  // 5, 0, 1, 2, 3, 4, 6. Levels are compared as text, so "05" and "5" both stay and name different
  // screens.
  std::erase_if(options->levels,
                [&](const std::string& level) { return !given.insert(level).second; });
  return std::string();
}

// The help repeats by hand what is decided elsewhere, such as the option letters in
// kRefreshOptions and the default age, which comes from board::kLeftoverMinutes. A change there
// has to be made in this text too.
const cli::ToolDescription kRefreshTool = {
    "talvorik-refresh",
    "Usage: talvorik-refresh [OPTION]... CONFIG [LEVEL | FROM..TO]...\n"
    "Makes the menu screens of the levels given what talvorik writes now for\n"
    "the configuration CONFIG: every screen that is missing, stale or cut\n"
    "short is written whole; a current screen is not touched. Without a level,\n"
    "the levels are those whose screens are in the screen directory now.\n"
    "CONFIG and the directories it names are relative to the current\n"
    "directory, as for talvorik.\n"
    "\n"
    "  LEVEL         one level, any text that names no directory, kept as typed\n"
    "                as talvorik keeps it: it names the screens, and as a\n"
    "                number (0 when it is none) chooses their entries\n"
    "  FROM..TO      every level from FROM to TO as decimal text, e.g. 0..255;\n"
    "                after \"--\", a text with \"..\" is one LEVEL\n"
    "  -n, --check   write nothing: tell which screens are not current\n"
    "  -q, --quiet   print no line for the screens written\n"
    "  --leftover-age MINUTES\n"
    "                remove another node's temporary files once they are this\n"
    "                old (default 60): only this node's are known to be gone\n"
    "  -h, --help    show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Options may stand anywhere before \"--\"; a negative level (-5) is no option.\n"
    "Prints one line per screen written, \"FILE: written (was stale)\".\n"
    "Exit status: 0 on success (with --check: every screen is current); 1\n"
    "with --check when a screen is not current; 64 for a wrong command line;\n"
    "when a file or standard output cannot be read or written, talvorik's\n"
    "error number for it, after the file and the reason on standard error.\n"
    "\n"
    "Manual: man talvorik-refresh\n",
    kRefreshOptions};

}  // namespace talvorik::refresh
