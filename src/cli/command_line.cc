#include "cli/command_line.h"

#include <functional>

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

// The argument after the one being read, taken as a value; nullptr when
// there is none.
using NextArgument = std::function<const char*()>;

// Takes the tool's option number index, typed as shown, with its value
// given in the same argument (inline) or the next one.
void Take(const ToolDescription& tool, std::size_t index, const std::string& shown,
          const std::string* inline_value, const NextArgument& next, CommandLine* line) {
  const char* value_name = tool.options[index].value;
  if (value_name == nullptr) {
    if (inline_value != nullptr) return Mistake(line, shown + " takes no value");
    return line->options.push_back({index, std::string()});
  }
  const char* value = inline_value != nullptr ? inline_value->c_str() : next();
  if (value == nullptr) return Mistake(line, shown + " needs " + value_name);
  line->options.push_back({index, value});
}

// "--NAME" or "--NAME=VALUE".
void ReadLong(const ToolDescription& tool, const std::string& argument, const NextArgument& next,
              CommandLine* line) {
  const std::size_t equals = argument.find('=');
  const std::string name = argument.substr(2, equals == std::string::npos ? equals : equals - 2);
  const bool inline_value = equals != std::string::npos;
  if (!inline_value && name == kHelp) return Ask(line, Answer::kHelp);
  if (!inline_value && name == kVersion) return Ask(line, Answer::kVersion);
  for (std::size_t i = 0; i < tool.options.size(); ++i) {
    if (tool.options[i].name != name) continue;
    const std::string value = inline_value ? argument.substr(equals + 1) : "";
    return Take(tool, i, "--" + name, inline_value ? &value : nullptr, next, line);
  }
  Mistake(line, "unknown option " + argument);
}

// "-" and letters, each a switch but for the last, which may take a value.
void ReadLetters(const ToolDescription& tool, const std::string& argument,
                 const NextArgument& next, CommandLine* line) {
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
    const bool takes_value = tool.options[i].value != nullptr;
    Take(tool, i, std::string("-") + letter, takes_value && !rest.empty() ? &rest : nullptr, next,
         line);
    if (takes_value) return;
  }
}

std::string VersionLine(const ToolDescription& tool) {
  return std::string(tool.name) + " " + ProjectVersion() + "\n";
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv, const ToolDescription& tool) {
  CommandLine line;
  int at = 1;
  const NextArgument next = [&]() { return at + 1 < argc ? argv[++at] : nullptr; };
  for (; at < argc && argv[at] != kEndOfOptions; ++at) {
    const std::string argument = argv[at];
    if (!IsOption(argument)) {
      line.operands.push_back(argument);
    } else if (argument[1] == '-') {
      ReadLong(tool, argument, next, &line);
    } else {
      ReadLetters(tool, argument, next, &line);
    }
  }
  if (at < argc) line.operands.insert(line.operands.end(), argv + at + 1, argv + argc);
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
