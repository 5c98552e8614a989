// --help, -h and --version of every tool, end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

struct Tool {
  std::string name;
  std::string path;
  int unwritten_status;  // when standard output does not take the answer
};

// talvorik keeps its wrong command line's status; the companions give
// talvorik's error number for a full disk.
std::vector<Tool> Tools() {
  return {{"talvorik", ToolPath(), 1},
          {"talvorik-lint", TALVORIK_LINT_BINARY, 101},
          {"talvorik-view", TALVORIK_VIEW_BINARY, 101},
          {"talvorik-refresh", TALVORIK_REFRESH_BINARY, 101}};
}

// The tool's path goes first, as the program to run, and args follow it unchanged.
RunResult RunTool(const Tool& tool, const std::vector<std::string>& args,
              const RunOptions& options) {
  std::vector<std::string> argv{tool.path};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, options);
}

}  // namespace

// Standard error is a terminal, where a usage message would clear the
// screen first: these answers never do.
TEST(StandardOptions, AnswerOnStandardOutputAndExitZero) {
  for (const Tool& tool : Tools()) {
    // A new, empty working directory for each tool, so that the listing at the end shows any file
    // an answer left behind.
    TempDir dir;
    const RunOptions options{.cwd = dir.path(), .stderr_tty = true};
    const RunResult version = RunTool(tool, {"--version"}, options);
    EXPECT_EQ(0, version.status) << tool.name;
    EXPECT_TRUE(SameBytes(tool.name + " " + TALVORIK_VERSION + "\n", version.out));
    EXPECT_EQ("", version.err) << tool.name;

    const RunResult help = RunTool(tool, {"--help"}, options);
    EXPECT_EQ(0, help.status) << tool.name;
    EXPECT_EQ("", help.err) << tool.name;
    // find gives 0 only when the help begins with this text; text found further on would give a
    // larger number.
    EXPECT_EQ(0u, help.out.find("Usage: " + tool.name + " ")) << help.out;
    EXPECT_EQ('\n', help.out.back()) << tool.name;
    // Neither ESC, which starts a terminal command, nor CR may occur: the help is plain text with
    // LF line ends, even with a terminal on standard error.
    EXPECT_EQ(std::string::npos, help.out.find_first_of("\x1b\r")) << tool.name;
    const std::vector<std::string> told = {"-h, --help", "--version", "Exit status:",
                                           "man " + tool.name};
    for (const std::string& option : told)
      EXPECT_NE(std::string::npos, help.out.find(option)) << tool.name << ": " << option;

    const RunResult short_help = RunTool(tool, {"-h"}, options);
    EXPECT_EQ(0, short_help.status) << tool.name;
    EXPECT_TRUE(SameBytes(help.out, short_help.out)) << tool.name;
    EXPECT_EQ("", short_help.err) << tool.name;
    EXPECT_EQ(std::vector<std::string>{}, ListDir(dir.path())) << tool.name;
  }
}

// A single argument never starts a run of talvorik; with a second argument
// "--help" is a configuration file name like any other. (The companions
// answer it anywhere: command_line_test.cc.)
TEST(StandardOptions, BesideOtherArgumentsTheyAreNoOptions) {
  TempDir dir;
  const RunOptions options{.cwd = dir.path()};
  const Tool talvorik = Tools()[0];

  const RunResult run = RunTool(talvorik, {"--help", "20"}, options);
  EXPECT_EQ(2, run.status);
  EXPECT_TRUE(SameBytes("Runtime error 002 at 0001:0001.\r\n", run.out));

  const RunResult usage = RunTool(talvorik, {"--version", "20", "extra"}, options);
  EXPECT_EQ(1, usage.status);
  EXPECT_EQ("", usage.out);
  EXPECT_NE(std::string::npos, usage.err.find("Invalid parameters."));
  EXPECT_EQ(std::vector<std::string>{}, ListDir(dir.path()));
}

TEST(StandardOptions, AFullStandardOutputFailsTheAnswer) {
  for (const Tool& tool : Tools()) {
    for (const char* option : {"--version", "--help"}) {
      TempDir dir;
      const RunResult result =
          RunProgram({"/bin/sh", "-c", "exec \"$0\" \"$1\" >/dev/full", tool.path, option},
                     {.cwd = dir.path()});
      EXPECT_EQ(tool.unwritten_status, result.status) << tool.name << " " << option;
      EXPECT_EQ(tool.name + ": cannot write standard output: No space left on device\n",
                result.err);
    }
  }
}
