// The one command line of the companions: the parser on its own, then each
// rule end to end on talvorik-lint, talvorik-view and talvorik-refresh.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::cli;

namespace {

// --- The parser --------------------------------------------------------------

constexpr ToolOption kOptions[] = {{"check", 'n'}, {"quiet", 'q'}, {"rows", 0, "a number"}};
// The three options cover the kinds the cases need: two with a short letter and no value, and rows
// with a value and no letter, which is why -r is unknown below.
constexpr ToolDescription kTool = {"tool", "help\n", kOptions};

// Takes args by value because argv needs writable char pointers, which point into these strings.
// They are gone once the call is over, so the result may not refer to them. The closing null is
// left out of the count, as for main.
CommandLine Read(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>("tool")};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return ReadCommandLine(static_cast<int>(args.size()) + 1, argv.data(), kTool);
}

// "option=value" for each option given, in order.
std::vector<std::string> Given(const CommandLine& line) {
  // An option without a value and one with an empty value look alike here: --check gives "check="
  // and --rows= gives "rows=".
  std::vector<std::string> given;
  for (const GivenOption& option : line.options)
    given.push_back(std::string(kOptions[option.option].name) + "=" + option.value);
  return given;
}

// The cases show that reading goes on after a mistake: --ch is unknown, yet the operand behind it
// is still collected, and -qh after --bogus still gives help. The first problem and the first
// answer are the ones kept, so -x before --bogus reports -x, and --version before -h answers with
// the version. An option that needs a value takes the next argument whatever it looks like, even
// -8 or --. A dash before a digit, a dollar sign or nothing starts an operand.
TEST(CommandLine, ReadsOptionsAndOperandsByOneRule) {
  using Answer = CommandLine::Answer;
  const struct {
    std::vector<std::string> args;
    // Written as Given writes them, in the order of the command line.
    std::vector<std::string> options;
    std::vector<std::string> operands;
    Answer answer;
    std::string problem;
  } cases[] = {
      {{"a", "--check", "b", "-q"}, {"check=", "quiet="}, {"a", "b"}, Answer::kNone, ""},
      {{"-nq", "a"}, {"check=", "quiet="}, {"a"}, Answer::kNone, ""},
      {{"--rows", "5", "--rows=6", "--rows", "-8", "--rows", "--"},
       {"rows=5", "rows=6", "rows=-8", "rows=--"}, {}, Answer::kNone, ""},
      {{"--rows="}, {"rows="}, {}, Answer::kNone, ""},
      {{"a", "--", "--check", "-q", "--"}, {}, {"a", "--check", "-q", "--"}, Answer::kNone, ""},
      {{"-5", "-$10", "-", "-1..5"}, {}, {"-5", "-$10", "-", "-1..5"}, Answer::kNone, ""},
      {{"a", "--version", "-h"}, {}, {"a"}, Answer::kVersion, ""},
      {{"--bogus", "-qh"}, {"quiet="}, {}, Answer::kHelp, "unknown option --bogus"},
      {{"--", "--help"}, {}, {"--help"}, Answer::kNone, ""},
      {{"-x", "--bogus"}, {}, {}, Answer::kNone, "unknown option -x"},
      {{"-qx"}, {"quiet="}, {}, Answer::kNone, "unknown option -x"},
      {{"--check=yes"}, {}, {}, Answer::kNone, "--check takes no value"},
      {{"--help=me"}, {}, {}, Answer::kNone, "unknown option --help=me"},
      {{"a", "--rows"}, {}, {"a"}, Answer::kNone, "--rows needs a number"},
      {{"-r"}, {}, {}, Answer::kNone, "unknown option -r"},
      {{"--ch", "a"}, {}, {"a"}, Answer::kNone, "unknown option --ch"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Read(c.args);
    // Names the arguments in a failure message, since the checks all stand on the same lines for
    // every case.
    const std::string what = testing::PrintToString(c.args);
    EXPECT_EQ(c.options, Given(line)) << what;
    EXPECT_EQ(c.operands, line.operands) << what;
    EXPECT_EQ(c.answer, line.answer) << what;
    EXPECT_EQ(c.problem, line.problem) << what;
  }
  // Where the operands after "--" begin, none among them or all.
  EXPECT_EQ(1u, Read({"a", "--", "-b", "c"}).first_after_end);
  // Without "--" the index is the number of operands, 2 for a and b, as -q is no operand; the
  // range behind it is then empty.
  EXPECT_EQ(2u, Read({"a", "-q", "b"}).first_after_end);
  EXPECT_EQ(0u, Read({"--", "a"}).first_after_end);
}

// --- The rules end to end ----------------------------------------------------

enum Companion { kLint, kView, kRefresh };

// Indexed by Companion, as is kPaths, so the enum and both arrays have to keep one order.
const char* const kNames[] = {"talvorik-lint", "talvorik-view", "talvorik-refresh"};
const char* const kPaths[] = {TALVORIK_LINT_BINARY, TALVORIK_VIEW_BINARY,
                              TALVORIK_REFRESH_BINARY};

// The system's text for errno 2, the same number that the cases expect as the exit status.
const std::string kNotFound = ": No such file or directory\n";
// The report talvorik-view prints on standard output, with CR LF at its end, while the reason goes
// to standard error.
const std::string kNoReport = "Runtime error 002 at 0001:0001.\r\n";
const std::string kLintNotRead = "talvorik-lint: 0 warnings, 1 file not read\n";

// The second line on standard error after a wrong command line, in the cases that end with 64.
std::string TryHelp(Companion tool) {
  return std::string("Try '") + kNames[tool] + " --help' for more information.\n";
}

// Adds no line end: the message has to bring its own.
std::string Told(Companion tool, const std::string& message) {
  return std::string(kNames[tool]) + ": " + message;
}

// The board every case runs in: one entry in each menu, no screen yet;
// missing.cfg does not exist.
Board OneEntryEach() {
  // The menus' entries all show at level 20, the level most cases ask for; the last test gets a
  // colour and a plain screen for each menu there.
  Board board;
  board.main_menu = DefinitionLine('A', "Alpha", "0");
  board.file_menu = DefinitionLine('L', "List", "0");
  board.message_menu = DefinitionLine('R', "Read", "0", 35);
  return board;
}

// The cases are filled in by position, so a new field belongs at the end with a default, as
// full_output has, or every row has to change.
struct Case {
  const char* rule;
  Companion tool;
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string err;
  bool full_output = false;  // standard output on /dev/full
};

RunResult RunCase(const Case& c, const std::string& dir) {
  // The shell is there only for the redirection. The binary becomes $0 and the arguments "$@", so
  // the shell never parses them and an escape byte or a blank arrives unchanged; exec puts the
  // program in the shell's place, so the status is the program's own. Writes to /dev/full fail
  // with "No space left on device".
  std::vector<std::string> argv{"/bin/sh", "-c",
                                c.full_output ? "exec \"$0\" \"$@\" >/dev/full" : "exec \"$0\" \"$@\"",
                                kPaths[c.tool]};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  // Runs inside the board, so that talvorik.cfg and missing.cfg are found or missed there; a
  // relative path to a binary would be looked up from there too.
  return RunProgram(argv, {.cwd = dir});
}

// Most cases name a file that does not exist on purpose: status 2 proves that the command line was
// accepted and reading had begun, where a refused line gives 64. The name in the message shows
// which argument was taken as CONFIG, so --plain after "--" has to come back as a file that cannot
// be read. In the full output case of talvorik-lint the unread file alone would give 2, but the
// failed write turns the status into 101.
std::vector<Case> Cases() {
  const std::string version = std::string(" ") + TALVORIK_VERSION + "\n";
  // The doubled backslash expects the four visible characters \x1B, not the escape byte that the
  // arguments hold.
  const std::string esc_read = "cannot read \\x1B.cfg" + kNotFound;
  const std::string unwritten = "cannot write standard output: No space left on device\n";
  return {
      {"an option after the operands", kLint, {"missing.cfg", "20", "--rows", "30"}, 2,
       kLintNotRead, Told(kLint, "cannot read missing.cfg" + kNotFound)},
      {"an option after the operands", kView, {"missing.cfg", "20", "--raw"}, 2, kNoReport,
       Told(kView, "cannot read missing.cfg" + kNotFound)},
      {"an option after the operands", kRefresh, {"missing.cfg", "20", "--check"}, 2, "",
       Told(kRefresh, "cannot read missing.cfg" + kNotFound)},

      {"an operand after --", kLint, {"--", "--rows"}, 2, kLintNotRead,
       Told(kLint, "cannot read --rows" + kNotFound)},
      {"an operand after --", kView, {"--levels", "--", "--plain"}, 2, kNoReport,
       Told(kView, "cannot read --plain" + kNotFound)},
      {"an operand after --", kRefresh, {"--", "--check"}, 2, "",
       Told(kRefresh, "cannot read --check" + kNotFound)},

      {"a negative level", kLint, {"missing.cfg", "-5"}, 2, kLintNotRead,
       Told(kLint, "cannot read missing.cfg" + kNotFound)},
      {"a negative level", kView, {"missing.cfg", "-5"}, 2, kNoReport,
       Told(kView, "cannot read missing.cfg" + kNotFound)},
      {"a negative level", kRefresh, {"missing.cfg", "-5"}, 2, "",
       Told(kRefresh, "cannot read missing.cfg" + kNotFound)},

      {"--version anywhere", kLint, {"talvorik.cfg", "--version", "20"}, 0,
       kNames[kLint] + version, ""},
      {"--version anywhere", kView, {"talvorik.cfg", "20", "--version"}, 0,
       kNames[kView] + version, ""},
      {"--version anywhere", kRefresh, {"--bogus", "--version"}, 0, kNames[kRefresh] + version,
       ""},

      {"a wrong command line", kLint, {"--bogus", "talvorik.cfg"}, 64, "",
       Told(kLint, "unknown option --bogus\n") + TryHelp(kLint)},
      {"a wrong command line", kView, {"talvorik.cfg", "20", "-x"}, 64, "",
       Told(kView, "unknown option -x\n") + TryHelp(kView)},
      {"a wrong command line", kRefresh, {}, 64, "",
       Told(kRefresh, "CONFIG is needed\n") + TryHelp(kRefresh)},

      {"a full standard output", kLint, {"missing.cfg"}, 101, "",
       Told(kLint, "cannot read missing.cfg" + kNotFound) + Told(kLint, unwritten), true},
      {"a full standard output", kView, {"--levels", "talvorik.cfg"}, 101, "",
       Told(kView, unwritten), true},
      {"a full standard output", kRefresh, {"talvorik.cfg", "20"}, 101, "",
       Told(kRefresh, unwritten), true},

      {"a control byte in a message", kLint, {"--\x1b[2J"}, 64, "",
       Told(kLint, "unknown option --\\x1B[2J\n") + TryHelp(kLint)},
      {"a control byte in a message", kLint, {"\x1b.cfg"}, 2, kLintNotRead, Told(kLint, esc_read)},
      {"a control byte in a message", kView, {"\x1b.cfg", "20"}, 2, kNoReport,
       Told(kView, esc_read)},
      {"a control byte in a message", kRefresh, {"\x1b.cfg"}, 2, "", Told(kRefresh, esc_read)},
      {"a control byte in a message", kRefresh, {"talvorik.cfg", "\x1b/"}, 64, "",
       Told(kRefresh,
            "the level \"\\x1B/\" names the directory \"\\x1B/\", so its screens would not "
            "stand in the screen directory\n") +
           TryHelp(kRefresh)},
  };
}

TEST(CompanionCommandLine, EveryRuleHoldsForEveryCompanion) {
  for (const Case& c : Cases()) {
    // A new directory for each case, as talvorik-refresh writes screens into its board and a later
    // case would find them.
    TempDir dir;
    OneEntryEach().Write(dir.path());
    const RunResult result = RunCase(c, dir.path());
    const std::string what = std::string(kNames[c.tool]) + ", " + c.rule;
    // EXPECT and not ASSERT, so that one wrong case does not hide the others. Both streams are
    // compared even where they should be empty, which catches a message sent to the wrong one.
    EXPECT_EQ(c.status, result.status) << what;
    EXPECT_TRUE(SameBytes(c.out, result.out)) << what;
    EXPECT_TRUE(SameBytes(c.err, result.err)) << what;
  }
}

// -h and --help anywhere, a mistake before them included, give the help
// that the lone option gives.
TEST(CompanionCommandLine, HelpAnywhereIsTheHelp) {
  // No board is written here, so talvorik.cfg does not exist: the help has to be given before
  // CONFIG is read.
  TempDir dir;
  for (const Companion tool : {kLint, kView, kRefresh}) {
    const RunResult lone = RunProgram({kPaths[tool], "--help"}, {.cwd = dir.path()});
    // The lone help is the measure for all that follows, so without it the test stops.
    ASSERT_EQ(0, lone.status) << kNames[tool];
    EXPECT_TRUE(lone.out.starts_with(std::string("Usage: ") + kNames[tool] + " ")) << lone.out;
    // The first list spells out its type because the loop takes the element type from it; the bare
    // lists after it could not supply one.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"talvorik.cfg", "20", "--help"},
          {"--bogus", "talvorik.cfg", "-h"},
          {"--rows=x", "--help", "--", "-5"}}) {
      std::vector<std::string> argv{kPaths[tool]};
      argv.insert(argv.end(), args.begin(), args.end());
      const RunResult help = RunProgram(argv, {.cwd = dir.path()});
      EXPECT_EQ(0, help.status) << kNames[tool] << " " << args[0];
      EXPECT_TRUE(SameBytes(lone.out, help.out)) << kNames[tool] << " " << args[0];
      EXPECT_EQ("", help.err) << kNames[tool] << " " << args[0];
    }
  }
}

// The refresh names the screens it writes with ScreenDir's bytes shown as
// every message shows them, on standard output and standard error alike.
TEST(CompanionCommandLine, TheRefreshShowsAControlByteInScreenDir) {
  TempDir dir;
  Board board = OneEntryEach();
  // The entry at index 1 is ScreenDir. It goes in front of the screen's name as it stands, with no
  // slash added, so the escape byte becomes the first byte of a file name inside screens.
  board.config[1] = "screens/\x1b";
  board.Write(dir.path());
  // Without levels the refresh goes by the screens already there; none are, so it writes nothing,
  // says so on standard error and still ends with 0.
  const RunResult none = RunProgram({TALVORIK_REFRESH_BINARY, "talvorik.cfg"}, {.cwd = dir.path()});
  EXPECT_EQ(0, none.status);
  EXPECT_EQ("", none.out);
  EXPECT_TRUE(SameBytes("talvorik-refresh: no screen of a menu switched on is in "
                        "\"screens/\\x1B\", so no level is refreshed; name the levels, for "
                        "example 0..255\n",
                        none.err));
  // A named level needs no earlier screen: level 20 gives six files, the colour and then the plain
  // one for each of the three menus.
  const RunResult written =
      RunProgram({TALVORIK_REFRESH_BINARY, "talvorik.cfg", "20"}, {.cwd = dir.path()});
  EXPECT_EQ(0, written.status) << written.err;
  EXPECT_TRUE(SameBytes("screens/\\x1BMAIN20.CLR: written (was missing)\n"
                        "screens/\\x1BMAIN20.BBS: written (was missing)\n"
                        "screens/\\x1BFILE20.CLR: written (was missing)\n"
                        "screens/\\x1BFILE20.BBS: written (was missing)\n"
                        "screens/\\x1BMSG20.CLR: written (was missing)\n"
                        "screens/\\x1BMSG20.BBS: written (was missing)\n",
                        written.out));
  EXPECT_EQ("", written.err);
  // Checks the real byte on disk, as only the messages show it as text. The escape ends before M,
  // which is no hex digit; with FILE20 the F would be read into it.
  EXPECT_TRUE(FileExists(dir / "screens/\x1bMAIN20.CLR"));
}

}  // namespace
