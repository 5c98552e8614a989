// The commands a finding gives to mend a file: one shell word for the
// file's name, which no command takes for an option; through the built
// tool on small boards.

#include <string>
#include <vector>

#include "lint/lint_run.h"
#include "lint/finding.h"

using namespace talvorik::lint;

// A file whose name begins with "-" is named "./-x" in every mend, so that
// unix2dos and sed take it for a file: the configuration given on the
// command line after "--", and definition files under the MenuDir "-".
TEST(LintMends, ANameThatBeginsWithADashIsNoOption) {
  const std::vector<std::string> config = CleanConfigLines();
  std::string lf_config;
  for (const std::string& line : config) lf_config += line + "\n";
  std::vector<std::string> dash_menus = config;
  dash_menus[0] = "-";
  const std::string alpha = DefinitionLineText('A', "Alpha", "0");
  const std::string beta = DefinitionLineText('B', "Beta", "10");
  const struct {
    const char* what;
    std::string config_name;
    std::string config_bytes;
    std::string main_menu;  // -SFMAIN.MNU; CR LF lines when empty
    std::string out;
    std::string err;
  } cases[] = {
      {"lone LFs in the configuration",
       "-x",
       lf_config,
       "",
       Findings({"-x:1: warning: 28 lone LF line ends (Unix style): lines end only at CR, so "
                 "the text after them belongs to this line's value; the file reads as 1 line "
                 "of 28, so lines 2 to 28 read as empty: convert the file to CR LF line ends "
                 "with unix2dos ./-x (Debian package dos2unix) or LC_ALL=C sed -i 's/\\r\\?$/\\r/' ./-x"}),
       ""},
      // The mark makes the definition files' names begin with it: none is read.
      {"a byte-order mark before the configuration",
       "-x",
       "\xEF\xBB\xBF" + CrLfLines(dash_menus),
       "",
       Lines({"-x:1: warning: the file begins with a UTF-8 byte-order mark (\\xEF\\xBB\\xBF, "
              "which Notepad writes at the start of a UTF-8 file): the generator reads it as the "
              "first 3 bytes of line 1, so MenuDir reads as \"\\xEF\\xBB\\xBF-\" and every "
              "definition file name begins with these bytes; save the file without it, for "
              "example with unix2dos -r ./-x (Debian package dos2unix) or LC_ALL=C sed -i '1s/^\\xEF\\xBB\\xBF//; s/\\r\\?$/\\r/' ./-x",
              "talvorik-lint: 1 warning, 3 files not read"}),
       Lines({"talvorik-lint: cannot read \\xEF\\xBB\\xBF-SFMAIN.MNU: No such file or directory",
              "talvorik-lint: cannot read \\xEF\\xBB\\xBF-SFFILE.MNU: No such file or directory",
              "talvorik-lint: cannot read \\xEF\\xBB\\xBF-SFMSG.MNU: No such file or directory"})},
      {"a lone LF in a definition file",
       "talvorik.cfg",
       CrLfLines(dash_menus),
       alpha + "\n" + CrLfLines({beta}),
       Findings({"-SFMAIN.MNU:1: warning: lone LF line end (Unix style): lines end only at "
                 "CR, so the text after it belongs to this line: convert the file to CR LF "
                 "line ends with unix2dos ./-SFMAIN.MNU (Debian package dos2unix) or LC_ALL=C sed -i 's/\\r\\?$/\\r/' ./-SFMAIN.MNU"}),
       ""},
      {"a lone LF in a definition file after a byte 26",
       "talvorik.cfg",
       CrLfLines(dash_menus),
       alpha + "\n" + beta + "\r\n\x1a",
       Findings({"-SFMAIN.MNU:1: warning: lone LF line end (Unix style): lines end only at "
                 "CR, so the text after it belongs to this line: convert the file to CR LF "
                 "line ends with unix2dos -f ./-SFMAIN.MNU (Debian package dos2unix) or LC_ALL=C sed -i 's/\\r\\?$/\\r/' ./-SFMAIN.MNU"}),
       ""},
      {"a byte 26 in a definition file",
       "talvorik.cfg",
       CrLfLines(dash_menus),
       CrLfLines({alpha}) + "\x1a" + CrLfLines({beta}),
       Findings({"-SFMAIN.MNU:2: warning: byte 26 (end of text) in column 1: the generator "
                 "reads nothing after it, so the line after it never shows (the entry \"B "
                 "Beta\" of level 10); an entry added with printf >> or cat >> lands there. "
                 "Remove the byte 26: LC_ALL=C sed -i 's/\\x1A//g' ./-SFMAIN.MNU"}),
       ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Board board = CleanBoard();
    board.Write(dir.path());
    for (const auto& [name, bytes] : {std::pair{"-SFMAIN.MNU", board.main_menu},
                                      {"-SFFILE.MNU", board.file_menu},
                                      {"-SFMSG.MNU", board.message_menu}})
      WriteFile(dir / name, bytes);
    if (!c.main_menu.empty()) WriteFile(dir / "-SFMAIN.MNU", c.main_menu);
    WriteFile(dir / c.config_name, c.config_bytes);
    const RunResult result = Lint(dir.path(), {"--", c.config_name});
    EXPECT_TRUE(SameBytes(c.out, result.out)) << c.what;
    EXPECT_TRUE(SameBytes(c.err, result.err)) << c.what;
  }
}

// The name as one shell word: as it stands when the shell takes it so,
// quoted otherwise, and never read as an option.
TEST(ShellWord, NamesTheFileForTheShell) {
  const struct {
    const char* name;
    const char* word;
  } cases[] = {
      {"menus/SFMAIN.MNU", "menus/SFMAIN.MNU"},
      {"-x", "./-x"},
      {"--help", "./--help"},
      {"-my board.cfg", "'./-my board.cfg'"},
      {"a-b", "a-b"},
      {"my board.cfg", "'my board.cfg'"},
      {"it's.cfg", "'it'\\''s.cfg'"},
      {"$HOME", "'$HOME'"},
      {"", "''"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.word, ShellWord(c.name)) << c.name;
}

// A word that is no file name, a level say, is quoted alone: a "-" before
// it stays as it stands.
TEST(ShellQuoted, QuotesWithoutMakingAPath) {
  const struct {
    const char* text;
    const char* word;
  } cases[] = {
      {"20", "20"}, {"-5", "-5"}, {"-$1F", "'-$1F'"}, {" 5", "' 5'"}, {"", "''"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.word, ShellQuoted(c.text)) << c.text;
}

// The sed form of each line end mend, for a machine without dos2unix,
// works as printed: run by the shell in the board's directory, it leaves a
// board that lints clean, byte for byte the board with CR LF line ends.
TEST(LintMends, TheSedFormWorksAsPrinted) {
  const std::string clean_menu = CleanBoard().main_menu;
  std::string unix_menu = clean_menu;
  for (std::size_t at = unix_menu.find('\r'); at != std::string::npos; at = unix_menu.find('\r'))
    unix_menu.erase(at, 1);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"LF line ends", unix_menu},
      {"a byte-order mark", "\xEF\xBB\xBF" + clean_menu},
      {"a byte-order mark and LF line ends", "\xEF\xBB\xBF" + unix_menu},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CleanBoard().Write(dir.path());
    WriteFile(dir / "menus/SFMAIN.MNU", c.bytes);
    const RunResult before = Lint(dir.path(), {"talvorik.cfg"});
    const std::size_t sed = before.out.find("LC_ALL=C sed -i ");
    ASSERT_NE(std::string::npos, sed) << c.what << before.out;
    const std::string command = before.out.substr(sed, before.out.find('\n', sed) - sed);
    RunOptions options;
    options.cwd = dir.path();
    EXPECT_EQ(0, RunProgram({"/bin/sh", "-c", command}, options).status) << command;
    EXPECT_TRUE(SameBytes(clean_menu, ReadFile(dir / "menus/SFMAIN.MNU"))) << c.what;
    EXPECT_EQ(0, Lint(dir.path(), {"talvorik.cfg"}).status) << c.what;
  }
}
