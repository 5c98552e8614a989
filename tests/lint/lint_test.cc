// End-to-end tests of talvorik-lint as a whole: the built tool runs on the
// bundled example and on boards with files it cannot read, and its whole
// output is compared.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lint/lint_run.h"

// --- The example setup ------------------------------------------------------

// The bundled example, laid out as the example target lays it out (with an
// empty screens/), lints clean with and without a level, and no run, the
// existing-screen check being on there, leaves a file behind.
TEST(LintExample, LintsCleanAndWritesNothing) {
  TempDir dir;
  const std::string source = std::string(TALVORIK_SOURCE_DIR) + "/examples";
  WriteFile(dir / "talvorik.cfg", ReadFile(source + "/talvorik.cfg"));
  for (const char* menu : {"SFMAIN.MNU", "SFFILE.MNU", "SFMSG.MNU"})
    WriteFile(dir / (std::string("menus/") + menu), ReadFile(source + "/menus/" + menu));
  ::mkdir((dir / "screens").c_str(), 0755);
  // Taken after screens/ is made, so the empty directory belongs to the expected tree and a screen
  // written into it would show up as a new entry.
  const auto before = TreeOf(dir.path());

  // Without a level the output is the summary alone; a level adds one note for each menu. Notes do
  // not count as warnings, so the summary still says 0 and the status stays 0.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"talvorik.cfg"}, kSummaryClean + "\n"},
      {{"talvorik.cfg", "20"},
       Lines({"menus/SFMAIN.MNU: note: at level 20 the main menu shows 15 entries (of 20 lines)",
              "menus/SFFILE.MNU: note: at level 20 the file menu shows 13 entries (of 18 lines)",
              "menus/SFMSG.MNU: note: at level 20 the message menu shows 11 entries (of 15 lines)",
              kSummaryClean})},
      {{"talvorik.cfg", "255"},
       Lines({"menus/SFMAIN.MNU: note: at level 255 the main menu shows 20 entries (of 20 lines)",
              "menus/SFFILE.MNU: note: at level 255 the file menu shows 18 entries (of 18 lines)",
              "menus/SFMSG.MNU: note: at level 255 the message menu shows 15 entries (of 15 lines)",
              kSummaryClean})},
  };
  for (const auto& c : cases) {
    const RunResult result = Lint(dir.path(), c.args);
    const std::string what = c.args.size() == 1 ? "no level" : c.args[1];
    EXPECT_EQ(0, result.status) << what;
    EXPECT_TRUE(SameBytes(c.out, result.out)) << what;
    EXPECT_EQ("", result.err) << what;
    // The runs share one directory and are compared with the same first snapshot, so the first run
    // that leaves something behind is the one whose label appears.
    EXPECT_EQ(before, TreeOf(dir.path())) << what;
  }

  // Every other level that the example's definition files name.
  const struct {
    std::string level;
    // An entry shows when the level reaches its own, so the counts never fall as the level rises.
    // From level 0 to level 5 the main menu goes from 7 to 10 entries: three of them need more
    // than 0 and at most 5.
    int main, file, message;  // entries shown
  } levels[] = {
      {"0", 7, 5, 4},       {"5", 10, 7, 6},      {"10", 13, 10, 9},  {"30", 17, 13, 12},
      {"50", 17, 15, 13},   {"100", 18, 15, 14},  {"200", 19, 17, 15},
  };
  for (const auto& l : levels) {
    // Builds the note with the plural "entries" and "lines" fixed in it. That fits here because
    // the smallest count in the table is 4; a count of 1 would need the singular that the small
    // clean board's notes use.
    auto note = [&](const char* file, const char* menu, int entries, int lines) {
      return std::string("menus/") + file + ": note: at level " + l.level + " the " + menu +
             " menu shows " + std::to_string(entries) + " entries (of " + std::to_string(lines) +
             " lines)";
    };
    const RunResult result = Lint(dir.path(), {"talvorik.cfg", l.level});
    EXPECT_EQ(0, result.status) << l.level;
    EXPECT_TRUE(SameBytes(Lines({note("SFMAIN.MNU", "main", l.main, 20),
                                 note("SFFILE.MNU", "file", l.file, 18),
                                 note("SFMSG.MNU", "message", l.message, 15), kSummaryClean}),
                          result.out))
        << l.level;
    EXPECT_EQ(before, TreeOf(dir.path())) << l.level;
  }
}

// A board with findings everywhere, the check on and nothing where the
// screens and the run record would go: the lint still writes nothing.
TEST(LintExample, BoardWithFindingsWritesNothing) {
  TempDir dir;
  // "Odd" has three letters, and a title of odd length does not close under the frame's corner.
  // Together with the blank line, the malformed line and the level "x" below, this gives the lint
  // something to report in both files.
  Board board = WithConfig({{2, "screens"}, {6, "Odd"}, {27, "Y"}});
  board.main_menu = CrLfLines({"", "   X no pair", DefinitionLineText('A', "Alpha", "x")});
  board.Write(dir.path());
  const auto before = TreeOf(dir.path());
  // The first list spells out its type because the element type of the range is deduced from it;
  // the bare braces after it are then converted to the same type.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"talvorik.cfg"}, {"talvorik.cfg", "20"}}) {
    const RunResult result = Lint(dir.path(), args);
    // Status 1 stands for warnings with every file read. The text of the findings is left
    // unchecked, since this test is about the directory staying as it was.
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(before, TreeOf(dir.path()));
  }
}

// The lint opens the configuration and each definition file once, with or
// without a level, its screens on the terminal and the board's health
// judged from the lines it read: strace sees one open of each.
TEST(LintExample, OpensEachFileOnce) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TempDir dir;
  CleanBoard().Write(dir.path());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"talvorik.cfg"}, std::vector<std::string>{"talvorik.cfg", "20"}}) {
    // strace follows child processes with -f and writes its log to a file of its own, so the log
    // does not mix with the lint's standard error. The file lies in the board's directory and is
    // removed after each round, so the next round cannot count old lines or take an old log for
    // its own.
    std::vector<std::string> argv = {"/usr/bin/strace", "-f", "-e", "trace=openat", "-o",
                                     dir / "trace", LintPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    // LeakSanitizer cannot work under a tracer.
    const RunResult traced = RunProgram(
        argv, {.cwd = dir.path(),
               .before_exec = [] { ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1); }});
    // This comes before the status check: where tracing is forbidden, strace may fail without a
    // log, and that should skip the test instead of failing it.
    if (!FileExists(dir / "trace")) GTEST_SKIP() << "strace cannot trace here: " << traced.err;
    ASSERT_EQ(0, traced.status) << traced.err;
    const std::string trace = ReadFile(dir / "trace");
    // strace prints a path argument in double quotes. Searching with the quotes matches the whole
    // argument, so a longer path that merely ends in talvorik.cfg is not counted.
    for (const char* file :
         {"\"talvorik.cfg\"", "\"menus/SFMAIN.MNU\"", "\"menus/SFFILE.MNU\"", "\"menus/SFMSG.MNU\""}) {
      std::size_t opens = 0;
      // Counts the places where the name occurs. Stepping one past each hit moves the search on,
      // and the loop ends before the increment once find returns npos. An open that failed would
      // be counted too, as strace logs it with the same name.
      for (std::size_t at = 0; (at = trace.find(file, at)) != std::string::npos; ++at) ++opens;
      EXPECT_EQ(1u, opens) << file << " with " << args.size() - 1 << " level(s)\n" << trace;
    }
    ::unlink((dir / "trace").c_str());
  }
}

// --- Files that cannot be read ----------------------------------------------

TEST(LintUnreadable, ConfigurationThatCannotBeRead) {
  // The third case names the board's own menus directory, which exists but holds no lines to read.
  // In the second, a missing parent directory gives the same reason as a missing file.
  const struct {
    const char* config;
    const char* reason;
  } cases[] = {
      {"missing.cfg", "No such file or directory"},
      {"nodir/talvorik.cfg", "No such file or directory"},
      {"menus", "Is a directory"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CleanBoard().Write(dir.path());
    const RunResult result = Lint(dir.path(), {c.config, "20"});
    EXPECT_EQ(2, result.status) << c.config;
    // The count is 1 and not 4, because the names of the definition files come from the
    // configuration: without it the lint does not get as far as trying them. For the same reason
    // no notes appear, although a level was given.
    EXPECT_TRUE(SameBytes("talvorik-lint: 0 warnings, 1 file not read\n", result.out)) << c.config;
    EXPECT_EQ("talvorik-lint: cannot read " + std::string(c.config) + ": " + c.reason + "\n",
              result.err)
        << c.config;
  }
}

// A definition file that cannot be read is told on standard error; the other
// menus are still checked, and the warnings that explain it are printed.
TEST(LintUnreadable, DefinitionFilesThatCannotBeRead) {
  // "menus/" is 6 bytes and 35 times "./" adds 70, so with the 10 bytes of SFMAIN.MNU the name is
  // 86 bytes long. Cut to 79 it ends in "SFM". The "./" steps stay in the same directory, so the
  // full name would open and it is the cut that makes the file missing.
  std::string long_menu_dir = "menus/";
  for (int i = 0; i < 35; ++i) long_menu_dir += "./";
  const std::string cut_name = (long_menu_dir + "SFMAIN.MNU").substr(0, 79);
  // Returns the message without a line end, so that a case can append a hint to it; Lines adds the
  // line end when the output is compared.
  auto cannot_read = [](const std::string& file) {
    return "talvorik-lint: cannot read " + file + ": No such file or directory";
  };
  const struct {
    const char* name;
    std::vector<std::pair<int, std::string>> changes;
    const char* message_menu_as;  // nullptr: as written; "": removed; else renamed
    std::vector<std::string> out;
    std::vector<std::string> err;
  } cases[] = {
      {"missing message menu",
       {},
       "",
       {"talvorik-lint: 0 warnings, 1 file not read"},
       {cannot_read("menus/SFMSG.MNU")}},
      {"message menu in another case",
       {},
       "menus/sfmsg.mnu",
       {"talvorik-lint: 0 warnings, 1 file not read"},
       {cannot_read("menus/SFMSG.MNU") +
        "; menus/sfmsg.mnu stands there in another case, and names are case-sensitive "
        "here: mv menus/sfmsg.mnu menus/SFMSG.MNU"}},
      {"missing MenuDir",
       {{1, "nomenus/"}, {4, "N"}, {5, "N"}},
       nullptr,
       {"talvorik.cfg:1: warning: MenuDir \"nomenus/\": there is no directory "
        "\"nomenus/\" in the current directory, \"@CWD@\", so the definition files cannot "
        "be opened: names are taken from the directory the run starts in, not from the "
        "configuration file's; change to the board's directory first",
        "talvorik-lint: 1 warning, 1 file not read"},
       {cannot_read("nomenus/SFMAIN.MNU")}},
      {"MenuDir without its /",
       {{1, "menus"}, {4, "N"}},
       nullptr,
       {"talvorik.cfg:1: warning: MenuDir \"menus\" names a directory but does not end in "
        "\"/\": definition file names are glued to it, so the generator reads "
        "\"menusSFMAIN.MNU\"",
        "talvorik-lint: 1 warning, 2 files not read"},
       {cannot_read("menusSFMAIN.MNU"), cannot_read("menusSFMSG.MNU")}},
      {"definition file name cut",
       {{1, long_menu_dir}, {4, "N"}, {5, "N"}},
       nullptr,
       {"talvorik.cfg:1: warning: the main menu's definition file name \"" + long_menu_dir +
            "SFMAIN.MNU\" is 86 bytes long: the generator cuts it to its "
            "first 79 bytes and opens \"" +
            cut_name + "\"",
        "talvorik-lint: 1 warning, 1 file not read"},
       {cannot_read(cut_name)}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Board board = WithConfig(c.changes);
    board.Write(dir.path());
    // The null test must come first, since the second half reads through the pointer. The file is
    // removed or renamed after the board is written, so the configuration still asks for it under
    // its usual name.
    if (c.message_menu_as != nullptr && *c.message_menu_as == '\0')
      std::filesystem::remove(dir / "menus/SFMSG.MNU");
    else if (c.message_menu_as != nullptr)
      std::filesystem::rename(dir / "menus/SFMSG.MNU", dir / c.message_menu_as);
    const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
    // An unread file outranks a warning: the cases that print 1 warning would end with 1 by
    // themselves, yet the status is 2 here.
    EXPECT_EQ(2, result.status) << c.name;
    // The temporary directory differs from run to run, so the expected text holds a mark for it.
    // Text without the mark passes through InDirectory unchanged.
    EXPECT_TRUE(SameBytes(InDirectory(Lines(c.out), dir.path()), result.out)) << c.name;
    EXPECT_TRUE(SameBytes(Lines(c.err), result.err)) << c.name;
  }
}

// A FIFO or a device named as the configuration or a definition file is
// told as such and never opened, so the lint never waits at it: every run
// here is bounded by timeout(1), which would end a waiting lint with 124.
TEST(LintUnreadable, FifosAndDevicesAreNeverOpened) {
  const std::string not_opened =
      ", not a regular file, so it is not opened: talvorik would wait at it, or read "
      "whatever it gives, instead of a file's lines";
  // When the configuration itself is refused, no menu is looked at and the summary stands alone.
  // When one definition file is refused, the other two still get their notes at level 20.
  const struct {
    const char* name;
    std::string config;    // as given on the command line
    const char* fifo;      // made a FIFO in the board, or nullptr
    std::vector<std::string> out;
    std::string err;
  } cases[] = {
      {"configuration a FIFO", "talvorik.cfg", "talvorik.cfg",
       {"talvorik-lint: 0 warnings, 1 file not read"},
       "talvorik-lint: cannot read talvorik.cfg: it is a FIFO (named pipe)" + not_opened},
      {"configuration a character device", "/dev/zero", nullptr,
       {"talvorik-lint: 0 warnings, 1 file not read"},
       "talvorik-lint: cannot read /dev/zero: it is a character device" + not_opened},
      {"file menu definitions a FIFO", "talvorik.cfg", "menus/SFFILE.MNU",
       {"menus/SFMAIN.MNU: note: at level 20 the main menu shows 2 entries (of 2 lines)",
        "menus/SFMSG.MNU: note: at level 20 the message menu shows 1 entry (of 1 line)",
        "talvorik-lint: 0 warnings, 1 file not read"},
       "talvorik-lint: cannot read menus/SFFILE.MNU: it is a FIFO (named pipe)" + not_opened},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CleanBoard().Write(dir.path());
    if (c.fifo != nullptr) {
      // The regular file must go first, because mkfifo fails on a name that already exists.
      std::filesystem::remove(dir / c.fifo);
      ASSERT_EQ(0, ::mkfifo((dir / c.fifo).c_str(), 0644)) << c.name;
    }
    // The first "20" is the time limit in seconds and the last one is the level. timeout passes on
    // the lint's own status when the lint ends in time, so the 2 expected below comes from the
    // lint.
    const RunResult result =
        RunProgram({"/usr/bin/timeout", "20", LintPath(), c.config, "20"}, {.cwd = dir.path()});
    ASSERT_NE(124, result.status) << c.name << ": the lint waited at the file";
    EXPECT_EQ(2, result.status) << c.name;
    EXPECT_TRUE(SameBytes(Lines(c.out), result.out)) << c.name;
    EXPECT_TRUE(SameBytes(c.err + "\n", result.err)) << c.name;
  }
}

// --- The command line -------------------------------------------------------

// A wrong number of arguments or a wrong --rows says what is wrong, on
// standard error, with nothing linted.
TEST(LintCommandLine, WrongCommandLineIsAUsageError) {
  // The board is complete and clean, so a run that got past the command line would print a
  // summary. Empty standard output therefore shows that linting did not start.
  TempDir dir;
  CleanBoard().Write(dir.path());
  const std::string none = "talvorik-lint: CONFIG is needed";
  const std::string many =
      "talvorik-lint: too many arguments: only the last may be a level, and 20 names no file";
  const std::string rows = "talvorik-lint: --rows takes a number of lines from 2 to 999, not ";
  // An option takes the next word whatever it looks like: "--rows 30" uses up both words and
  // leaves no CONFIG, and "-5" is refused as a value, not as an unknown option. 1 and 1000 lie
  // just outside the range. After "--" the four words all count as arguments. The escape byte must
  // come back as the text \x1B, so that the message cannot drive the terminal.
  const struct {
    std::vector<std::string> args;
    std::string err;  // the line before the one that points to --help
  } cases[] = {
      {{}, none},
      {{"talvorik.cfg", "20", "30"}, many},
      {{"--rows", "30"}, none},
      {{"--", "talvorik.cfg", "20", "--rows", "30"}, many},
      {{"--rows", "1", "talvorik.cfg"}, rows + "'1'"},
      {{"talvorik.cfg", "--rows", "1000"}, rows + "'1000'"},
      {{"talvorik.cfg", "20", "--rows=abc"}, rows + "'abc'"},
      {{"--rows", "", "talvorik.cfg"}, rows + "''"},
      {{"--rows=", "talvorik.cfg"}, rows + "''"},
      {{"--rows", "-5", "talvorik.cfg"}, rows + "'-5'"},
      {{"--rows", "\x1b[2J", "talvorik.cfg"}, rows + "'\\x1B[2J'"},
      {{"talvorik.cfg", "20", "--rows"}, "talvorik-lint: --rows needs a number of lines"},
  };
  for (const auto& c : cases) {
    const RunResult result = Lint(dir.path(), c.args);
    // Status 64 keeps a wrong command line apart from 1 for warnings and 2 for an unread file, so
    // a script can tell the three from each other.
    EXPECT_EQ(64, result.status) << c.err;
    EXPECT_EQ("", result.out) << c.err;
    EXPECT_TRUE(SameBytes(c.err + "\nTry 'talvorik-lint --help' for more information.\n",
                          result.err));
  }
}

// --rows may stand before, between or after the arguments; after "--" every
// argument is CONFIG or LEVEL, as any other is whatever it begins with.
TEST(LintCommandLine, RowsMayStandAnywhereAndDashDashEndsTheOptions) {
  TempDir dir;
  CleanBoard().Write(dir.path());
  // This run sets the output that the other spellings must match. A 5-line screen fills a 5-line
  // terminal completely, and that is already one line too many, so each of the three menus gets a
  // warning ahead of its note.
  const RunResult low = Lint(dir.path(), {"--rows", "5", "talvorik.cfg", "20"});
  EXPECT_EQ(1, low.status);
  EXPECT_TRUE(SameBytes(
      Lines({"menus/SFMAIN.MNU:2: warning: at level 20 the main menu's screen is 5 lines: on a "
             "5-line terminal the first line scrolls away before the caller reads it",
             "menus/SFMAIN.MNU: note: at level 20 the main menu shows 2 entries (of 2 lines)",
             "menus/SFFILE.MNU:1: warning: at level 20 the file menu's screen is 5 lines: on a "
             "5-line terminal the first line scrolls away before the caller reads it",
             "menus/SFFILE.MNU: note: at level 20 the file menu shows 1 entry (of 1 line)",
             "menus/SFMSG.MNU:1: warning: at level 20 the message menu's screen is 5 lines: on "
             "a 5-line terminal the first line scrolls away before the caller reads it",
             "menus/SFMSG.MNU: note: at level 20 the message menu shows 1 entry (of 1 line)",
             "talvorik-lint: 3 warnings"}),
      low.out));
  // In the second list the later --rows wins: with 30 rows the 5-line screens would fit and the
  // warnings would be missing from the output.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"talvorik.cfg", "--rows=5", "20"},
        {"talvorik.cfg", "20", "--rows", "30", "--rows", "5"},
        {"--rows", "5", "--", "talvorik.cfg", "20"}}) {
    const RunResult result = Lint(dir.path(), args);
    // The label reads three arguments, so a list added here needs at least that many; the shortest
    // one has exactly three.
    const std::string what = args[0] + " " + args[1] + " " + args[2];
    EXPECT_EQ(1, result.status) << what;
    EXPECT_TRUE(SameBytes(low.out, result.out)) << what;
    EXPECT_EQ("", result.err) << what;
  }

  // Behind "--" the word is LEVEL and not an option. It is no number, so level 0 applies: Alpha at
  // level 0 shows, Beta at level 10 does not, which gives 1 entry of 2. The notes repeat the level
  // as it was typed, not the 0 that was used.
  const RunResult ended = Lint(dir.path(), {"--", "talvorik.cfg", "--rows=30"});
  EXPECT_EQ(1, ended.status);
  EXPECT_TRUE(SameBytes(
      Lines({"<command-line>: warning: level \"--rows=30\" is not a number, so the generator "
             "uses level 0",
             "menus/SFMAIN.MNU: note: at level --rows=30 the main menu shows 1 entry (of 2 lines)",
             "menus/SFFILE.MNU: note: at level --rows=30 the file menu shows 1 entry (of 1 line)",
             "menus/SFMSG.MNU: note: at level --rows=30 the message menu shows 1 entry (of 1 line)",
             "talvorik-lint: 1 warning"}),
      ended.out));
  // "-5" is taken as a level even without "--" before it. It is a valid number below the lowest
  // entry level, 0, so no menu shows an entry, and each one gets a warning as well as its note.
  const RunResult negative = Lint(dir.path(), {"talvorik.cfg", "-5", "--rows", "30"});
  EXPECT_EQ(1, negative.status) << negative.err;
  EXPECT_TRUE(SameBytes(
      Lines({"menus/SFMAIN.MNU:1: warning: at level -5 the main menu shows no entry: its "
             "screens hold only the frame and the title",
             "menus/SFMAIN.MNU: note: at level -5 the main menu shows 0 entries (of 2 lines)",
             "menus/SFFILE.MNU:1: warning: at level -5 the file menu shows no entry: its "
             "screens hold only the frame and the title",
             "menus/SFFILE.MNU: note: at level -5 the file menu shows 0 entries (of 1 line)",
             "menus/SFMSG.MNU:1: warning: at level -5 the message menu shows no entry: its "
             "screens hold only the frame and the title",
             "menus/SFMSG.MNU: note: at level -5 the message menu shows 0 entries (of 1 line)",
             "talvorik-lint: 3 warnings"}),
      negative.out));
}
