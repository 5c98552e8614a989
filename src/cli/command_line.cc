/*
 * Sorts the arguments into options, operands, a request for help or the version, and a mistake,
 * then turns the last two into output and an exit status. ReadCommandLine walks argv once and
 * passes options to ReadLong or ReadLetters, which record what they find in the same CommandLine.
 * AnswerCommandLine takes that result together with a problem the caller found itself.
 * AnswerLoneOption skips the walk and looks at a single argument.
 */
#include "cli/command_line.h"

#include "cli/tool_output.h"
#include "cli/version.h"

namespace talvorik::cli {

namespace {

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kHelp = "help";
constexpr std::string_view kVersion = "version";
constexpr char kHelpLetter = 'h';

using Answer = CommandLine::Answer;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "--" and more, or "-" and a letter: any other argument, a negative number among them, is an
// operand.
bool IsOption(std::string_view argument) {
  // A lone "-" is too short and "-5" has no letter, so both become operands. "--" itself would
  // pass here, but ReadCommandLine stops its loop before asking.
  return argument.size() >= 2 && argument[0] == '-' &&
         (argument[1] == '-' || IsLetter(argument[1]));
}

void Mistake(CommandLine* line, std::string problem) {
  if (line->problem.empty()) line->problem = std::move(problem);
}

void Ask(CommandLine* line, Answer answer) {
  if (line->answer == Answer::kNone) line->answer = answer;
}

// "--NAME", "--NAME=VALUE" or "--NAME VALUE" at argv[*at], which moves to the value's argument when
// it takes one.
void ReadLong(const ToolDescription& tool, int argc, char** argv, int* at, CommandLine* line) {
  const std::string argument = argv[*at];
  const std::size_t equals = argument.find('=');
  const bool inline_value = equals != std::string::npos;
  // For "--rows=5", equals is 6, so the name is the 4 bytes from index 2 and the value starts at
  // index 7.
  const std::string name = argument.substr(2, inline_value ? equals - 2 : std::string::npos);
  // With "=VALUE" attached these names go to the lookup below, so "--help=x" is an unknown option
  // unless the tool lists "help".
  if (!inline_value && name == kHelp) return Ask(line, Answer::kHelp);
  if (!inline_value && name == kVersion) return Ask(line, Answer::kVersion);
  std::size_t i = 0;
  while (i < tool.options.size() && tool.options[i].name != name) ++i;
  if (i == tool.options.size()) return Mistake(line, "unknown option " + argument);
  const char* value_name = tool.options[i].value;
  if (value_name == nullptr && inline_value) return Mistake(line, "--" + name + " takes no value");
  if (value_name == nullptr || inline_value)
    return line->options.push_back({i, inline_value ? argument.substr(equals + 1) : ""});
  if (*at + 1 == argc) return Mistake(line, "--" + name + " needs " + value_name);
  // Moving *at keeps the caller's loop from reading the value as an argument of its own. A "--" in
  // this place is therefore the value and does not end the options.
  line->options.push_back({i, argv[++*at]});
}

// "-" and letters, each a switch.
void ReadLetters(const ToolDescription& tool, const std::string& argument, CommandLine* line) {
  for (const char letter : argument.substr(1)) {
    if (letter == kHelpLetter) {
      Ask(line, Answer::kHelp);
      continue;
    }
    std::size_t i = 0;
    while (i < tool.options.size() && tool.options[i].letter != letter) ++i;
    // The letters after an unknown one stay unread; the caller goes on with the next argument.
    if (i == tool.options.size()) return Mistake(line, std::string("unknown option -") + letter);
    line->options.push_back({i, std::string()});
  }
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv, const ToolDescription& tool) {
  CommandLine line;
  int at = 1;
  for (; at < argc && argv[at] != kEndOfOptions; ++at) {
    const std::string argument = argv[at];
    if (!IsOption(argument)) {
      line.operands.push_back(argument);
    } else if (argument[1] == '-') {
      ReadLong(tool, argc, argv, &at, &line);
    } else {
      ReadLetters(tool, argument, &line);
    }
  }
  // Here at stands on "--" or equals argc. For "a -- -b" the index is 1, where "-b" is then added;
  // without "--" it equals the number of operands.
  line.first_after_end = line.operands.size();
  if (at < argc) line.operands.insert(line.operands.end(), argv + at + 1, argv + argc);
  return line;
}

std::optional<int> AnswerCommandLine(const ToolDescription& tool, const CommandLine& line,
                                     const std::string& problem) {
  // Tested before the problems, so a request for help is answered even on a line with a mistake.
  if (line.answer != Answer::kNone) {
    Output out;
    Write(&out, line.answer == Answer::kHelp
                    ? std::string(tool.help)
                    : std::string(tool.name) + " " + kProjectVersion + "\n");
    return OutputStatus(tool.name, out);
  }
  const std::string& told = line.problem.empty() ? problem : line.problem;
  if (told.empty()) return std::nullopt;
  Tell(tool.name, told);
  TellMore(std::string("Try '") + tool.name + " --help' for more information.");
  return kUsageStatus;
}

std::optional<int> AnswerLoneOption(int argc, char** argv, const ToolDescription& tool) {
  if (argc != 2) return std::nullopt;
  const std::string_view option = argv[1];
  CommandLine line;
  if (option == "--help" || option == "-h") line.answer = Answer::kHelp;
  if (option == "--version") line.answer = Answer::kVersion;
  if (line.answer == Answer::kNone) return std::nullopt;
  return AnswerCommandLine(tool, line, std::string());
}

}  // namespace talvorik::cli
