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

// "--" and more, or "-" and a letter: any other argument, a negative number
// among them, is an operand.
bool IsOption(std::string_view argument) {
  return argument.size() >= 2 && argument[0] == '-' &&
         (argument[1] == '-' || IsLetter(argument[1]));
}

void Mistake(CommandLine* line, std::string problem) {
  if (line->problem.empty()) line->problem = std::move(problem);
}

void Ask(CommandLine* line, Answer answer) {
  if (line->answer == Answer::kNone) line->answer = answer;
}

// The arguments being read, and where.
struct Arguments {
  int argc;
  char** argv;
  int at;
};

// Takes the tool's option number index, typed as shown, with its value from
// the same argument (inline) or from the next one, which args->at then
// moves to.
void Take(const ToolDescription& tool, std::size_t index, const std::string& shown,
          const std::string* inline_value, Arguments* args, CommandLine* line) {
  const OptionSpec& option = tool.options[index];
  if (option.value == nullptr) {
    if (inline_value != nullptr) return Mistake(line, shown + " takes no value");
    line->options.push_back({index, std::string()});
  } else if (inline_value != nullptr) {
    line->options.push_back({index, *inline_value});
  } else if (args->at + 1 == args->argc) {
    Mistake(line, shown + " needs " + option.value);
  } else {
    line->options.push_back({index, args->argv[++args->at]});
  }
}

// "--NAME" or "--NAME=VALUE".
void ReadLong(const ToolDescription& tool, Arguments* args, CommandLine* line) {
  const std::string argument = args->argv[args->at];
  const std::size_t equals = argument.find('=');
  const std::string name = argument.substr(2, equals == std::string::npos ? equals : equals - 2);
  if (equals == std::string::npos && name == kHelp) return Ask(line, Answer::kHelp);
  if (equals == std::string::npos && name == kVersion) return Ask(line, Answer::kVersion);
  for (std::size_t i = 0; i < tool.options.size(); ++i) {
    if (tool.options[i].name != name) continue;
    const std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
    return Take(tool, i, "--" + name, equals == std::string::npos ? nullptr : &value, args, line);
  }
  Mistake(line, "unknown option " + argument);
}

// "-" and letters, each a switch but for the last, which may take a value.
void ReadLetters(const ToolDescription& tool, Arguments* args, CommandLine* line) {
  const std::string argument = args->argv[args->at];
  for (std::size_t at = 1; at < argument.size(); ++at) {
    const char letter = argument[at];
    if (letter == kHelpLetter) {
      Ask(line, Answer::kHelp);
      continue;
    }
    std::size_t i = 0;
    while (i < tool.options.size() && tool.options[i].letter != letter) ++i;
    if (i == tool.options.size()) return Mistake(line, std::string("unknown option -") + letter);
    const std::string rest = argument.substr(at + 1);
    const bool value_here = tool.options[i].value != nullptr && !rest.empty();
    Take(tool, i, std::string("-") + letter, value_here ? &rest : nullptr, args, line);
    if (tool.options[i].value != nullptr) return;
  }
}

std::string VersionLine(const ToolDescription& tool) {
  return std::string(tool.name) + " " + ProjectVersion() + "\n";
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv, const ToolDescription& tool) {
  CommandLine line;
  Arguments args{argc, argv, 1};
  for (; args.at < argc; ++args.at) {
    const std::string_view argument = argv[args.at];
    if (argument == kEndOfOptions) break;
    if (!IsOption(argument)) {
      line.operands.emplace_back(argument);
    } else if (argument[1] == '-') {
      ReadLong(tool, &args, &line);
    } else {
      ReadLetters(tool, &args, &line);
    }
  }
  for (++args.at; args.at < argc; ++args.at) line.operands.emplace_back(argv[args.at]);
  return line;
}

std::optional<int> AnswerCommandLine(const ToolDescription& tool, const CommandLine& line,
                                     const std::string& problem) {
  if (line.answer != Answer::kNone) {
    Output out;
    Write(&out, line.answer == Answer::kHelp ? std::string(tool.help) : VersionLine(tool));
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

const char* ProjectVersion() { return kProjectVersion; }

}  // namespace talvorik::cli
