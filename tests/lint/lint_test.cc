// End-to-end tests of talvorik-lint: the built tool runs on small boards
// written into a temporary directory, and its whole output is compared.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/board.h"
#include "support/test_support.h"

namespace {

const std::string kSummaryClean = "talvorik-lint: 0 warnings";

std::string LintPath() { return TALVORIK_LINT_BINARY; }

// SampleConfigLines with titles of even length, so that a framed title
// closes under the frame's corner: a board that lints clean.
std::vector<std::string> CleanConfigLines() {
  auto lines = SampleConfigLines();
  lines[5] = "Main Board";
  lines[12] = "File Areas";
  lines[19] = "Message Base";
  return lines;
}

// A small board that lints clean: the clean configuration, two main
// entries, one file and one message entry.
Board CleanBoard() {
  Board board;
  board.config = CleanConfigLines();
  board.main_menu = CrLfLines({DefinitionLineText('A', "Alpha", "0"), DefinitionLineText('B', "Beta", "10")});
  board.file_menu = CrLfLines({DefinitionLineText('F', "Files", "0")});
  board.message_menu = CrLfLines({DefinitionLineText('M', "Mail", "0", 35)});
  return board;
}

// The board with configuration lines replaced: {line number, value}.
Board WithConfig(const std::vector<std::pair<int, std::string>>& changes) {
  auto lines = CleanConfigLines();
  for (const auto& [line, value] : changes) lines[static_cast<std::size_t>(line - 1)] = value;
  Board board = CleanBoard();
  board.config = lines;
  return board;
}

RunResult Lint(const std::string& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv{LintPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  RunOptions options;
  options.cwd = dir;
  return RunProgram(argv, options);
}

// Lines each followed by "\n".
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The findings as the tool prints them, then the summary for that many.
std::string Findings(const std::vector<std::string>& findings) {
  const std::size_t n = findings.size();
  return Lines(findings) + "talvorik-lint: " + std::to_string(n) +
         (n == 1 ? " warning" : " warnings") + "\n";
}

// Every entry under root with the bytes of each file, to show that a run
// wrote nothing.
std::map<std::string, std::string> TreeOf(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string path = entry.path().string().substr(root.size());
    tree[path] = entry.is_directory() ? "directory" : "file:" + ReadFile(entry.path());
  }
  return tree;
}

const std::string kNotes20 = Lines({
    "menus/SFMAIN.MNU: note: at level 20 the main menu shows 2 entries (of 2 lines)",
    "menus/SFFILE.MNU: note: at level 20 the file menu shows 1 entry (of 1 line)",
    "menus/SFMSG.MNU: note: at level 20 the message menu shows 1 entry (of 1 line)",
});

}  // namespace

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
  const auto before = TreeOf(dir.path());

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
    EXPECT_EQ(before, TreeOf(dir.path())) << what;
  }

  // Every other level that the example's definition files name.
  const struct {
    std::string level;
    int main, file, message;  // entries shown
  } levels[] = {
      {"0", 7, 5, 4},       {"5", 10, 7, 6},      {"10", 13, 10, 9},  {"30", 17, 13, 12},
      {"50", 17, 15, 13},   {"100", 18, 15, 14},  {"200", 19, 17, 15},
  };
  for (const auto& l : levels) {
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
  Board board = WithConfig({{2, "screens"}, {6, "Odd"}, {27, "Y"}});
  board.main_menu = CrLfLines({"", "   X no pair", DefinitionLineText('A', "Alpha", "x")});
  board.Write(dir.path());
  const auto before = TreeOf(dir.path());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"talvorik.cfg"}, {"talvorik.cfg", "20"}}) {
    const RunResult result = Lint(dir.path(), args);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(before, TreeOf(dir.path()));
  }
}

// --- The configuration file -------------------------------------------------

// One or two lines of the clean board changed, each with everything the
// lint says about it (nothing, for changes the generator takes as meant).
TEST(LintConfig, LineFindings) {
  const std::string colors =
      "BLACK, RED, GREEN, BROWN, BLUE, MAGNETA, CYAN, GREY, PINK, LTGREEN, "
      "YELLOW, LTBLUE, PURPLE, LTCYAN, WHITE";
  const struct {
    std::vector<std::pair<int, std::string>> changes;
    std::vector<std::string> findings;
  } cases[] = {
      // Menu switches: near misses of the keyword keep the menu off.
      {{{3, "main"}},
       {"talvorik.cfg:3: warning: \"main\" is not the keyword \"MAIN\": it must match "
        "exactly (upper case, no blanks), so the main menu stays off"}},
      {{{3, " MAIN"}},
       {"talvorik.cfg:3: warning: \" MAIN\" is not the keyword \"MAIN\": it must match "
        "exactly (upper case, no blanks), so the main menu stays off"}},
      {{{3, "MAIN\t"}},
       {"talvorik.cfg:3: warning: \"MAIN\\x09\" is not the keyword \"MAIN\": it must "
        "match exactly (upper case, no blanks), so the main menu stays off"}},
      {{{4, "MAIN"}},
       {"talvorik.cfg:4: warning: \"MAIN\" is the main menu's keyword, but line 4 "
        "switches only the file menu (with \"FILE\"), so the file menu stays off"}},
      {{{5, "MSG"}},
       {"talvorik.cfg:5: warning: \"MSG\" is not the keyword \"MESSAGE\": it must match "
        "exactly (upper case, no blanks), so the message menu stays off"}},
      {{{5, "MESAGE"}},
       {"talvorik.cfg:5: warning: \"MESAGE\" is not the keyword \"MESSAGE\": it must "
        "match exactly (upper case, no blanks), so the message menu stays off"}},
      {{{3, "OFF"}}, {}},
      {{{3, "N"}, {4, "N"}, {5, "N"}},
       {"talvorik.cfg:3: warning: no menu is switched on (lines 3 to 5 hold none of "
        "\"MAIN\", \"FILE\", \"MESSAGE\" exactly): the generator writes no screen"}},

      // Frame styles and colours not in their tables.
      {{{7, "Double"}},
       {"talvorik.cfg:7: warning: main menu frame style \"Double\" is not one of NONE, "
        "SINGLE, DOUBLE, so the menu is drawn without a frame: did you mean \"DOUBLE\"?"}},
      {{{14, "DOUBLEFRAME"}},
       {"talvorik.cfg:14: warning: file menu frame style \"DOUBLEFRAME\" (cut to "
        "\"DOUBLEFR\") is not one of NONE, SINGLE, DOUBLE, so the menu is drawn without "
        "a frame: did you mean \"DOUBLE\"?"}},
      {{{8, "LtCyan"}},
       {"talvorik.cfg:8: warning: main menu title colour \"LtCyan\" is not in the colour "
        "table, so no colour sequence is written for it: did you mean \"LTCYAN\"?"}},
      {{{9, "MAGENTA"}},
       {"talvorik.cfg:9: warning: main menu frame colour \"MAGENTA\" is not in the colour "
        "table, which spells it \"MAGNETA\", so no colour sequence is written for it"}},
      {{{10, "LIGHTCYAN"}},
       {"talvorik.cfg:10: warning: main menu text colour \"LIGHTCYAN\" (cut to "
        "\"LIGHTCYA\") is not in the colour table, so no colour sequence is written for "
        "it: did you mean \"LTCYAN\"?"}},
      {{{11, "RED  "}},
       {"talvorik.cfg:11: warning: main menu key colour \"RED  \" is not in the colour "
        "table, so no colour sequence is written for it: did you mean \"RED\"?"}},
      {{{12, "ORANGE"}},
       {"talvorik.cfg:12: warning: main menu bracket colour \"ORANGE\" is not in the "
        "colour table (" +
        colors + "), so no colour sequence is written for it"}},
      {{{18, ""}},
       {"talvorik.cfg:18: warning: file menu key colour is empty, so no colour sequence "
        "is written for it"}},
      {{{12, "\xB3GREY"}},
       {"talvorik.cfg:12: warning: main menu bracket colour \"\\xB3GREY\" is not in the "
        "colour table, so no colour sequence is written for it: did you mean \"GREY\"?"}},
      // An unframed menu's frame colour is replaced by black; a menu that is
      // off is not looked at.
      {{{23, "ORANGE"}}, {}},
      {{{5, "N"}, {24, "ORANGE"}}, {}},

      // Titles: past the frame, odd length, cut at 75.
      {{{6, "Main Menu"}},
       {"talvorik.cfg:6: warning: main menu title has an odd length (9 characters): its "
        "closing side stands in column 72, left of the frame's corner in column 73"}},
      {{{6, std::string(60, 'T')}},
       {"talvorik.cfg:6: warning: main menu title is 60 characters long: the title line "
        "grows past the frame, its closing side standing in column 74 instead of 73"}},
      {{{6, std::string(59, 'T')}}, {}},
      {{{13, std::string(80, 'T')}},
       {"talvorik.cfg:13: warning: file menu title is 80 characters long: only its "
        "first 75 are read, so \"TTTTT\" is lost",
        "talvorik.cfg:13: warning: file menu title is 75 characters long: the title line "
        "grows past the frame, its closing side standing in column 84 instead of 73"}},
      {{{20, "Odd"}}, {}},
      {{{6, "Caf\xC3\xA9 Menu"}},
       {"talvorik.cfg:6: warning: main menu title holds the UTF-8 bytes \\xC3\\xA9 (U+00E9) in "
        "column 4, which a code page 437 terminal shows as 2 characters: convert the file "
        "with \"iconv -f UTF-8 -t CP437\", which writes it as \\x82"}},
      {{{13, "File\x1B[5m Areas"}},
       {"talvorik.cfg:13: warning: file menu title holds ESC (\\x1B) in column 5, which "
        "reaches the caller's terminal raw: it starts an escape sequence that the terminal "
        "obeys, so the bytes after it can move the cursor, change colours or clear the "
        "screen"}},

      // Line 27.
      {{{27, "yes"}},
       {"talvorik.cfg:27: warning: line 27 begins with a lower-case \"y\": only an "
        "upper-case \"Y\" as its first character turns the existing-screen check on, so "
        "the check stays off"}},
      {{{27, " Y"}},
       {"talvorik.cfg:27: warning: line 27 begins with a blank: only an upper-case \"Y\" "
        "as its first character turns the existing-screen check on, so the check stays "
        "off"}},
      {{{27, "Yes"}}, {}},

      // ScreenDir.
      {{{2, "screens"}},
       {"talvorik.cfg:2: warning: ScreenDir \"screens\" does not end in \"/\": screen "
        "names are glued to it, so the main colour screen is written as "
        "\"screensMAIN<level>.CLR\", while the existing-screen check looks for "
        "\"screens/MAIN<level>.CLR\""}},
      {{{2, "screens\\"}},
       {"talvorik.cfg:2: warning: ScreenDir \"screens\\\" does not end in \"/\": screen "
        "names are glued to it, so the main colour screen is written as "
        "\"screens\\MAIN<level>.CLR\" (\"\\\" and \":\" separate no directories here)"}},
      {{{2, "nodir/"}},
       {"talvorik.cfg:2: warning: ScreenDir \"nodir/\": there is no directory "
        "\"nodir/\", so the screens cannot be created"}},
      {{{2, "screens/;old/"}},
       {"talvorik.cfg:2: warning: ScreenDir \"screens/;old/\": there is no directory "
        "\"screens/;old/\", so the screens cannot be created",
        "talvorik.cfg:2: warning: ScreenDir \"screens/;old/\" holds \";\": the screens "
        "are written under the whole text as one prefix "
        "(\"screens/;old/MAIN<level>.CLR\"), while the existing-screen check reads it as "
        "a list of directories"}},
      // Nothing is generated, so the directories do not matter.
      {{{2, "nodir"}, {3, ""}, {4, ""}, {5, ""}},
       {"talvorik.cfg:3: warning: no menu is switched on (lines 3 to 5 hold none of "
        "\"MAIN\", \"FILE\", \"MESSAGE\" exactly): the generator writes no screen"}},

      // The run record's name, only when the check is on.
      {{{27, "Y"}, {28, std::string(80, 'n')}},
       {"talvorik.cfg:28: warning: the run record name \"TALV" + std::string(80, 'n') +
        ".DAT\" is 88 bytes long: it is cut to its first 79 bytes, \"TALV" + std::string(75, 'n') +
        "\""}},
      {{{28, std::string(80, 'n')}}, {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WithConfig(c.changes).Write(dir.path());
    const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
    const std::string what =
        "line " + std::to_string(c.changes[0].first) + " \"" + c.changes[0].second + "\"";
    EXPECT_EQ(c.findings.empty() ? 0 : 1, result.status) << what;
    EXPECT_TRUE(SameBytes(Findings(c.findings), result.out)) << what;
    EXPECT_EQ("", result.err) << what;
  }
}

// How the text of the configuration file ends: lone LF line ends, a byte 26
// before line 28, fewer than 28 lines.
TEST(LintConfig, TextFindings) {
  const auto lines = CleanConfigLines();
  auto first = [&](std::size_t n) {
    return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n));
  };
  std::string lf_file;
  for (const auto& line : lines) lf_file += line + "\n";
  const std::string no_menu =
      "talvorik.cfg:3: warning: no menu is switched on (lines 3 to 5 hold none of "
      "\"MAIN\", \"FILE\", \"MESSAGE\" exactly): the generator writes no screen";
  std::string cr_only;
  for (const auto& line : lines) cr_only += line + "\r";

  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> findings;
  } cases[] = {
      {"lone LF line ends",
       lf_file,
       {"talvorik.cfg:1: warning: 28 lone LF line ends (Unix style): lines end only at "
        "CR, so the text after them belongs to this line's value",
        "talvorik.cfg:1: warning: only 1 of 28 lines: lines 2 to 28 read as empty", no_menu}},
      {"one lone LF",
       CrLfLines(first(27)) + "1\n",
       {"talvorik.cfg:28: warning: lone LF line end (Unix style): lines end only at CR, "
        "so the text after it belongs to this line's value"}},
      {"byte 26 at the start of line 27",
       CrLfLines(first(26)) + "\x1aY\r\n1\r\n",
       {"talvorik.cfg:27: warning: byte 26 (end of text) on this line: nothing after it "
        "is read, so this value ends in front of it and line 28 reads as empty"}},
      {"byte 26 inside line 26",
       CrLfLines(first(25)) + "BLUE\x1aXX\r\nN\r\n1\r\n",
       {"talvorik.cfg:26: warning: byte 26 (end of text) on this line: nothing after it "
        "is read, so this value ends in front of it and lines 27 to 28 read as empty"}},
      {"27 lines",
       CrLfLines(first(27)),
       {"talvorik.cfg:27: warning: only 27 of 28 lines: line 28 reads as empty"}},
      {"27 lines, the last without CR LF",
       CrLfLines(first(26)) + "N",
       {"talvorik.cfg:27: warning: only 27 of 28 lines: line 28 reads as empty"}},
      {"empty file",
       "",
       {"talvorik.cfg:1: warning: empty file: all 28 values read as empty", no_menu}},
      {"byte 26 after line 28", CrLfLines(lines) + "\x1a", {}},
      {"lines after line 28", CrLfLines(lines) + "more\r\nstill more\n", {}},
      {"CR line ends", cr_only, {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CleanBoard().Write(dir.path());
    WriteFile(dir / "talvorik.cfg", c.bytes);
    const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
    EXPECT_EQ(c.findings.empty() ? 0 : 1, result.status) << c.name;
    EXPECT_TRUE(SameBytes(Findings(c.findings), result.out)) << c.name;
    EXPECT_EQ("", result.err) << c.name;
  }
}

// Screen names longer than 79 bytes are cut, here to one name for both
// screens of each menu; the directory itself exists.
TEST(LintConfig, ScreenNamesCutAt79Bytes) {
  std::string screen_dir = "screens/";
  for (int i = 0; i < 40; ++i) screen_dir += "./";
  const std::string cut = screen_dir.substr(0, 79);
  auto finding = [&](const std::string& at_level, const char* menu, std::size_t length) {
    return "talvorik.cfg:2: warning: " + at_level + "the " + menu + " menu's screen names are " +
           std::to_string(length) + " bytes long" +
           (at_level.empty() ? " even without a level" : "") +
           ": they are cut to their first 79 bytes, \"" + cut + "\" and \"" + cut +
           "\", one name for both, so both screens are written into one file";
  };
  TempDir dir;
  WithConfig({{2, screen_dir}}).Write(dir.path());

  RunResult result = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Findings({finding("", "main", 96), finding("", "file", 96), finding("", "message", 95)}),
      result.out));

  // With the level the cut name is the directory "screens/./.../.", so the
  // run stops at the first screen.
  result = Lint(dir.path(), {"talvorik.cfg", "20"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(
      SameBytes(Lines({finding("at level 20 ", "main", 98), finding("at level 20 ", "file", 98),
                       finding("at level 20 ", "message", 97),
                       "talvorik.cfg:2: warning: at level 20 the main menu's colour screen \"" +
                           cut +
                           "\" cannot be created (Is a directory), so the run stops with "
                           "\"Runtime error 005 at 0002:0001.\""}) +
                    kNotes20 + "talvorik-lint: 4 warnings\n",
                result.out));
}

// A configuration named by more than 79 bytes is read by its first 79, as
// the generator reads it.
TEST(LintConfig, ConfigNameCutAt79Bytes) {
  TempDir dir;
  const std::string name = std::string(90, 'c') + ".cfg";
  Board board = CleanBoard();
  board.Write(dir.path());
  WriteFile(dir / name.substr(0, 79), CrLfLines(board.config));
  const RunResult result = Lint(dir.path(), {name});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(Findings({name +
                                  ":1: warning: the file name is 94 bytes long: "
                                  "the generator opens only its first 79, \"" +
                                  name.substr(0, 79) + "\""}),
                        result.out));
  EXPECT_EQ("", result.err);
}

// --- The level argument -----------------------------------------------------

TEST(LintLevel, LevelArgumentFindings) {
  const std::string zeros(255, '0');
  // A level of 255 characters makes every screen name longer than 79 bytes.
  auto cut_names = [&](const char* menu, const std::string& stem) {
    const std::string whole = "screens/" + stem + zeros + ".CLR";
    const std::string cut = whole.substr(0, 79);
    return "talvorik.cfg:2: warning: at level " + zeros + " the " + menu +
           " menu's screen names are " + std::to_string(whole.size()) +
           " bytes long: they are cut to their first 79 bytes, \"" + cut + "\" and \"" + cut +
           "\", one name for both, so both screens are written into one file";
  };
  const struct {
    std::string level;
    std::string out;
  } cases[] = {
      {"ABC",
       Lines({"<command-line>: warning: level \"ABC\" is not a number, so the generator "
              "uses level 0",
              "menus/SFMAIN.MNU: note: at level ABC the main menu shows 1 entry (of 2 lines)",
              "menus/SFFILE.MNU: note: at level ABC the file menu shows 1 entry (of 1 line)",
              "menus/SFMSG.MNU: note: at level ABC the message menu shows 1 entry (of 1 line)",
              "talvorik-lint: 1 warning"})},
      {std::string(256, '0'),
       Lines({"<command-line>: warning: the level is 256 characters long: only its first "
              "255 are kept",
              cut_names("main", "MAIN"), cut_names("file", "FILE"), cut_names("message", "MSG"),
              "menus/SFMAIN.MNU: note: at level " + zeros +
                  " the main menu shows 1 entry (of 2 lines)",
              "menus/SFFILE.MNU: note: at level " + zeros +
                  " the file menu shows 1 entry (of 1 line)",
              "menus/SFMSG.MNU: note: at level " + zeros +
                  " the message menu shows 1 entry (of 1 line)",
              "talvorik-lint: 4 warnings"})},
      {"70000",
       Lines({"<command-line>: warning: level \"70000\" is outside -32768 to 32767: the number "
              "rule wraps it to 4464, so the screens list the entries open to level 4464",
              "menus/SFMAIN.MNU: note: at level 70000 the main menu shows 2 entries (of 2 lines)",
              "menus/SFFILE.MNU: note: at level 70000 the file menu shows 1 entry (of 1 line)",
              "menus/SFMSG.MNU: note: at level 70000 the message menu shows 1 entry (of 1 line)",
              "talvorik-lint: 1 warning"})},
      {"$14",
       Lines({"menus/SFMAIN.MNU: note: at level $14 the main menu shows 2 entries (of 2 lines)",
              "menus/SFFILE.MNU: note: at level $14 the file menu shows 1 entry (of 1 line)",
              "menus/SFMSG.MNU: note: at level $14 the message menu shows 1 entry (of 1 line)",
              kSummaryClean})},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CleanBoard().Write(dir.path());
    const RunResult result = Lint(dir.path(), {"talvorik.cfg", c.level});
    EXPECT_EQ(c.level == "$14" ? 0 : 1, result.status) << c.level;
    EXPECT_TRUE(SameBytes(c.out, result.out)) << c.level;
  }
}

// Entries laid out at the level as the screen writer lays them, in a framed
// menu: each form overflows one column past its room, and an entry that
// just fits says nothing about its width. Long descriptions run into the
// level column, so their level is the digit that stands there.
TEST(LintLevel, EntriesThatOverflowTheirColumn) {
  const std::string w28(28, 'w');
  TempDir dir;
  Board board = CleanBoard();
  board.main_menu = CrLfLines({
      "   A " + w28 + "0,,",                               // left, 30 wide
      DefinitionLineText('B', std::string(23, 'r'), "0"),  // right, 24 wide
      "   C " + w28 + ",,",                                // left, 29 wide
      DefinitionLineText('D', std::string(22, 'r'), "0"),  // right, 23 wide
      "   E " + w28 + "0," + w28 + ",,",                   // last alone, 59 wide
  });
  board.Write(dir.path());
  const std::string overflow = "menus/SFMAIN.MNU:%: warning: at level 20 this entry overflows ";
  auto at = [&](int line, const std::string& rest) {
    std::string text = overflow;
    text.replace(text.find('%'), 1, std::to_string(line));
    return text + rest + ", so the rest of its screen line moves right";
  };
  const RunResult result = Lint(dir.path(), {"talvorik.cfg", "20"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Lines({at(1, "the left column by 1 column (its key and description take 30 characters)"),
             at(2, "the right column by 1 column (its key and description take 24 characters)"),
             "menus/SFMAIN.MNU:3: warning: no level field (from column 34 up to a \",\"): the "
             "level is 0, so the entry is shown at every level from 0 up",
             at(5,
                "the full-width last line by 1 column (its key and description take 59 "
                "characters)"),
             "menus/SFMAIN.MNU: note: at level 20 the main menu shows 5 entries (of 5 lines)",
             "menus/SFFILE.MNU: note: at level 20 the file menu shows 1 entry (of 1 line)",
             "menus/SFMSG.MNU: note: at level 20 the message menu shows 1 entry (of 1 line)",
             "talvorik-lint: 4 warnings"}),
      result.out));
}

// A wide entry above the level is never shown, so only the empty menu is
// told; without a level neither is.
TEST(LintLevel, MenuWithoutEntriesAtTheLevel) {
  TempDir dir;
  Board board = CleanBoard();
  board.main_menu = CrLfLines({"   W " + std::string(28, 'w') + "99,,"});
  board.Write(dir.path());
  RunResult result = Lint(dir.path(), {"talvorik.cfg", "20"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(SameBytes(
      Lines({"menus/SFMAIN.MNU:1: warning: at level 20 the main menu shows no entry: its "
             "screens hold only the frame and the title",
             "menus/SFMAIN.MNU: note: at level 20 the main menu shows 0 entries (of 1 line)",
             "menus/SFFILE.MNU: note: at level 20 the file menu shows 1 entry (of 1 line)",
             "menus/SFMSG.MNU: note: at level 20 the message menu shows 1 entry (of 1 line)",
             "talvorik-lint: 1 warning"}),
      result.out));
  result = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(0, result.status);
  EXPECT_TRUE(SameBytes(kSummaryClean + "\n", result.out));
}

// --- Menu definition files --------------------------------------------------

TEST(LintDefinitions, LineFindings) {
  const std::string everywhere = "the level is 0, so the entry is shown at every level from 0 up";
  std::string no_pair = "   B No pair here";
  no_pair.resize(33, ' ');
  no_pair += "5,X";
  std::string dots = "   C . .. ,,";
  dots.resize(33, ' ');
  dots += "5,";
  const std::string alpha = DefinitionLineText('A', "Alpha", "0");
  const struct {
    const char* name;
    std::string Board::*menu;  // the definition file that holds the lines
    std::string bytes;
    std::vector<std::string> findings;
  } cases[] = {
      {"no ,,",
       &Board::main_menu,
       CrLfLines({alpha, no_pair}),
       {"menus/SFMAIN.MNU:2: warning: no \",,\" on this line, so the entry's description "
        "is empty"}},
      {"only dots before ,,",
       &Board::main_menu,
       CrLfLines({dots}),
       {"menus/SFMAIN.MNU:1: warning: the entry's description is empty: only blanks and "
        "dots stand before its \",,\""}},
      {"level not a number",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('D', "Delta", "2 5")}),
       {"menus/SFMAIN.MNU:1: warning: level field \"2 5\" is not a number: " + everywhere}},
      {"comma at the level column",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('E', "Echo", "")}),
       {"menus/SFMAIN.MNU:1: warning: no level field (from column 34 up to a \",\"): " +
        everywhere}},
      {"line ends before the level column",
       &Board::main_menu,
       CrLfLines({"   G Gamma,,"}),
       {"menus/SFMAIN.MNU:1: warning: no level field (from column 34 up to a \",\"): " +
        everywhere}},
      {"message level at column 34",
       &Board::message_menu,
       CrLfLines({DefinitionLineText('M', "Mail", "125", 34)}),
       {"menus/SFMSG.MNU:1: warning: level field starts in column 34, one column left of "
        "column 35: the level is read as 25, not 125, so \"Mail\" is shown from level 25 up"}},
      {"message level of one digit at column 34",
       &Board::message_menu,
       CrLfLines({DefinitionLineText('M', "Mail", "5", 34)}),
       {"menus/SFMSG.MNU:1: warning: level field starts in column 34, one column left of "
        "column 35: the level is read as 0, not 5, so \"Mail\" is shown from level 0 up"}},
      {"message level at column 34 read the same",
       &Board::message_menu,
       CrLfLines({DefinitionLineText('M', "Mail", "+5", 34)}),
       {}},
      {"main level at column 34",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('M', "Mail", "125", 34)}),
       {}},
      {"line over 255 bytes",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('L', "Long", "0") + std::string(270, 'x')}),
       {"menus/SFMAIN.MNU:1: warning: line is 305 bytes long: only its first 255 are "
        "read"}},
      {"lone LF",
       &Board::main_menu,
       alpha + "\n" + CrLfLines({DefinitionLineText('B', "Beta", "10")}),
       {"menus/SFMAIN.MNU:1: warning: lone LF line end (Unix style): lines end only at CR, "
        "so the text after it belongs to this line"}},
      {"empty last line",
       &Board::main_menu,
       CrLfLines({alpha, ""}),
       {"menus/SFMAIN.MNU:2: warning: empty line: the generator reads it as an entry "
        "without key or description; " +
        everywhere}},
      {"blank line",
       &Board::main_menu,
       CrLfLines({"   ", alpha}),
       {"menus/SFMAIN.MNU:1: warning: blank line: the generator reads it as an entry "
        "without key or description; " +
        everywhere}},
      // Level fields written left of the level column, read otherwise.
      {"255 from column 32",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('E', "Edit user records", "255", 32)}),
       {"menus/SFMAIN.MNU:1: warning: level field starts in column 32, two columns left of "
        "column 34: the level is read as 5, not 255, so \"Edit user records\" is shown from "
        "level 5 up"}},
      {"100 from column 33",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('E', "Edit user records", "100", 33)}),
       {"menus/SFMAIN.MNU:1: warning: level field starts in column 33, one column left of "
        "column 34: the level is read as 0, not 100, so \"Edit user records\" is shown from "
        "level 0 up"}},
      {"file menu, 255 from column 32",
       &Board::file_menu,
       CrLfLines({alpha, DefinitionLineText('E', "Edit file entries", "255", 32)}),
       {"menus/SFFILE.MNU:2: warning: level field starts in column 32, two columns left of "
        "column 34: the level is read as 5, not 255, so \"Edit file entries\" is shown from "
        "level 5 up"}},
      {"file menu, 100 from column 33",
       &Board::file_menu,
       CrLfLines({DefinitionLineText('E', "Edit file entries", "100", 33)}),
       {"menus/SFFILE.MNU:1: warning: level field starts in column 33, one column left of "
        "column 34: the level is read as 0, not 100, so \"Edit file entries\" is shown from "
        "level 0 up"}},
      {"level ending just before the level column",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('E', "Edit", "5", 33)}),
       {"menus/SFMAIN.MNU:1: warning: level field starts in column 33, one column left of "
        "column 34: the level is read as 0, not 5, so \"Edit\" is shown from level 0 up"}},
      {"early level read higher than written",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('E', "Edit", "-10", 32)}),
       {"menus/SFMAIN.MNU:1: warning: level field starts in column 32, two columns left of "
        "column 34: the level is read as 0, not -10, so \"Edit\" is shown only from level 0 "
        "up"}},

      // Levels outside the 16-bit range wrap.
      {"decimal level that wraps",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('W', "Wrap", "40000")}),
       {"menus/SFMAIN.MNU:1: warning: level field \"40000\" is outside -32768 to 32767: the "
        "number rule wraps it to -25536, so \"Wrap\" is shown from level -25536 up"}},
      {"hexadecimal level that wraps",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('W', "Wrap", "$FFFF")}),
       {"menus/SFMAIN.MNU:1: warning: level field \"$FFFF\" (65535) is outside -32768 to "
        "32767: the number rule wraps it to -1, so \"Wrap\" is shown from level -1 up"}},

      // Bytes the caller's terminal shows otherwise, or obeys.
      {"UTF-8 in a description",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('C', "Caf\xC3\xA9 bar", "0")}),
       {"menus/SFMAIN.MNU:1: warning: description holds the UTF-8 bytes \\xC3\\xA9 (U+00E9) "
        "in column 9, which a code page 437 terminal shows as 2 characters: convert the file "
        "with \"iconv -f UTF-8 -t CP437\", which writes it as \\x82"}},
      {"UTF-8 that code page 437 lacks",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('C', "Caf\xC3\xA9 \xE2\x80\x94 bar", "0")}),
       {"menus/SFMAIN.MNU:1: warning: description holds the UTF-8 bytes \\xC3\\xA9 (U+00E9) "
        "in column 9 (the first of 2 UTF-8 characters), which a code page 437 terminal shows "
        "as 2 characters: \"iconv -f UTF-8 -t CP437\" writes it as \\x82, but code page 437 "
        "has no \\xE2\\x80\\x94 (U+2014) in column 12: replace that first"}},
      {"ESC in a description",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('F', "\x1B[5mFlash", "0")}),
       {"menus/SFMAIN.MNU:1: warning: description holds ESC (\\x1B) in column 6, which "
        "reaches the caller's terminal raw: it starts an escape sequence that the terminal "
        "obeys, so the bytes after it can move the cursor, change colours or clear the "
        "screen"}},
      {"BEL and TAB in a description",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('R', "..Ring\x07\x09", "0")}),
       {"menus/SFMAIN.MNU:1: warning: description holds BEL (\\x07) in column 12 (the first "
        "of 2 control bytes), which reaches the caller's terminal raw: it rings the caller's "
        "bell"}},
      {"UTF-8 key",
       &Board::main_menu,
       CrLfLines({"   \xC3\xA9" + DefinitionLineText('X', "Key", "0").substr(5)}),
       {"menus/SFMAIN.MNU:1: warning: key \\xC3 in column 4 begins the UTF-8 bytes "
        "\\xC3\\xA9 (U+00E9): a key is one byte, so the screens show only \\xC3, as a code "
        "page 437 character the caller cannot type: convert the file with \"iconv -f UTF-8 -t "
        "CP437\", which writes it as \\x82"}},
      {"control key",
       &Board::main_menu,
       CrLfLines({DefinitionLineText('\x0C', "Form", "0")}),
       {"menus/SFMAIN.MNU:1: warning: key holds FF (\\x0C) in column 4, which reaches the "
        "caller's terminal raw: it clears the caller's screen on most BBS terminals"}},
      {"byte 26 after the last line", &Board::main_menu, CrLfLines({alpha}) + "\x1a", {}},
      {"no line end after the last line", &Board::main_menu, alpha, {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Board board = CleanBoard();
    board.*c.menu = c.bytes;
    board.Write(dir.path());
    const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
    EXPECT_EQ(c.findings.empty() ? 0 : 1, result.status) << c.name;
    EXPECT_TRUE(SameBytes(Findings(c.findings), result.out)) << c.name;
    EXPECT_EQ("", result.err) << c.name;
  }
}

// --- Where the run would stop -----------------------------------------------

// The check's stop and the first file the run could not create, each told
// with what the run then does; the generator, run afterwards on the same
// board at level 20, does exactly that.
TEST(LintRunPlaces, CheckStopAndFilesThatCannotBeCreated) {
  const std::string at_level_20 = "talvorik.cfg:2: warning: at level 20 the ";
  const struct {
    const char* name;
    std::vector<std::pair<int, std::string>> changes;
    std::vector<std::string> directories;  // made inside the board
    std::vector<std::string> files;        // written inside the board
    std::vector<std::string> level;        // the lint's level argument, if any
    std::string out;
    std::optional<std::string> run_out;  // what talvorik prints at level 20
  } cases[] = {
      {"directory where the run record goes",
       {{27, "Y"}},
       {"TALV1.DAT"},
       {},
       {},
       Findings({"talvorik.cfg:28: warning: the run record \"TALV1.DAT\" cannot be created (Is "
                 "a directory), so the run stops with \"Runtime error 005 at 0004:0001.\" "
                 "before any screen"}),
       "Runtime error 005 at 0004:0001.\r\n"},
      {"directory where the colour screen goes",
       {},
       {"screens/MAIN20.CLR"},
       {},
       {"20"},
       Lines({at_level_20 + "main menu's colour screen \"screens/MAIN20.CLR\" cannot be "
                            "created (Is a directory), so the run stops with \"Runtime error "
                            "005 at 0002:0001.\""}) +
           kNotes20 + "talvorik-lint: 1 warning\n",
       "Runtime error 005 at 0002:0001.\r\n"},
      {"directory where a later plain screen goes",
       {},
       {"screens/FILE20.BBS"},
       {},
       {"20"},
       Lines({at_level_20 + "file menu's plain screen \"screens/FILE20.BBS\" cannot be "
                            "created (Is a directory), so the run stops with \"Runtime error "
                            "005 at 0002:0006.\""}) +
           kNotes20 + "talvorik-lint: 1 warning\n",
       "Runtime error 005 at 0002:0006.\r\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WithConfig(c.changes).Write(dir.path());
    for (const auto& directory : c.directories) ::mkdir((dir / directory).c_str(), 0755);
    for (const auto& file : c.files) WriteFile(dir / file, "old screen");
    const auto before = TreeOf(dir.path());
    std::vector<std::string> args{"talvorik.cfg"};
    args.insert(args.end(), c.level.begin(), c.level.end());
    const RunResult result = Lint(dir.path(), args);
    EXPECT_EQ(c.out == kSummaryClean + "\n" ? 0 : 1, result.status) << c.name;
    EXPECT_TRUE(SameBytes(c.out, result.out)) << c.name;
    EXPECT_EQ("", result.err) << c.name;
    EXPECT_EQ(before, TreeOf(dir.path())) << c.name;
    if (!c.run_out) continue;
    RunOptions options;
    options.cwd = dir.path();
    const RunResult run = RunTool({"talvorik.cfg", "20"}, options);
    EXPECT_TRUE(SameBytes(*c.run_out, run.out)) << c.name;
    if (c.run_out->empty()) {
      EXPECT_EQ(before, TreeOf(dir.path())) << c.name;
    }
  }
}

// --- A live board's health ---------------------------------------------------

// The clean board with the check on and its screens of level 20 written by
// talvorik, changed as each case says: the lint tells each screen that is
// not what a run writes now with what it means and the command that mends
// it; a healthy board, where the check's stop is a note, lints with 0.
TEST(LintHealth, ScreensOfALiveBoard) {
  const std::string check_stop =
      "talvorik.cfg:27: note: at level 20 the existing-screen check finds "
      "\"screens/MAIN20.CLR\", so a run with this level ends there and writes nothing";
  const std::string stale =
      ": not what a run writes now (the definitions or the configuration changed since)";
  const std::string cut = ": cut short (a run stopped while it wrote it, or the disk was full)";
  const struct {
    const char* name;
    std::function<void(const std::string& dir)> change;
    std::vector<std::string> level;
    std::string out;
  } cases[] = {
      {"healthy, with the level", [](const std::string&) {}, {"20"},
       kNotes20 + Lines({check_stop + "; the level's screens are current", kSummaryClean})},
      {"healthy, without a level", [](const std::string&) {}, {}, kSummaryClean + "\n"},
      {"healthy, the run record's name taken by a directory",
       [](const std::string& dir) {
         ::unlink((dir + "/TALV1.DAT").c_str());
         ::mkdir((dir + "/TALV1.DAT").c_str(), 0755);
       },
       {"20"},
       kNotes20 + Lines({check_stop + "; the level's screens are current", kSummaryClean})},
      {"main menu edited",
       [](const std::string& dir) {
         WriteFile(dir + "/menus/SFMAIN.MNU",
                   CrLfLines({DefinitionLineText('A', "Alpha", "0"),
                              DefinitionLineText('B', "Bets", "10")}));
       },
       {},
       Findings({"screens/MAIN20.CLR: warning" + stale +
                     ": with the check on, callers of level 20 keep seeing the old menu; "
                     "talvorik-refresh talvorik.cfg mends it",
                 "screens/MAIN20.BBS: warning" + stale +
                     ": with the check on, callers of level 20 keep seeing the old menu; "
                     "talvorik-refresh talvorik.cfg mends it"})},
      {"message screen cut short",
       [](const std::string& dir) {
         WriteFile(dir + "/screens/MSG20.CLR", ReadFile(dir + "/screens/MSG20.CLR").substr(0, 10));
       },
       {"20"},
       kNotes20 + Lines({check_stop + ", and leaves the screens below as they are",
                         "screens/MSG20.CLR: warning" + cut +
                             ": with the check on, callers of level 20 keep seeing a broken "
                             "menu; talvorik-refresh talvorik.cfg 20 mends it",
                         "talvorik-lint: 1 warning"})},
      {"a screen missing behind the one the check finds",
       [](const std::string& dir) { ::unlink((dir + "/screens/FILE20.BBS").c_str()); },
       {},
       Findings({"screens/FILE20.BBS: warning: missing, and with the check on every run of "
                 "level 20 stops at \"screens/MAIN20.CLR\" before it writes it: callers of "
                 "level 20 get no file menu; talvorik-refresh talvorik.cfg mends it"})},
      {"the check off: stale screens are written anew by the next run",
       [](const std::string& dir) {
         std::vector<std::string> lines = CleanConfigLines();
         WriteFile(dir + "/talvorik.cfg", CrLfLines(lines));
         WriteFile(dir + "/menus/SFMSG.MNU", CrLfLines({DefinitionLineText('M', "Mall", "0", 35)}));
       },
       {},
       Lines({"screens/MSG20.CLR: note" + stale +
                  ": the check is off, so the next run of level 20 writes it anew",
              "screens/MSG20.BBS: note" + stale +
                  ": the check is off, so the next run of level 20 writes it anew",
              kSummaryClean})},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const Board board = WithConfig({{27, "Y"}});
    ASSERT_EQ(0, board.Run(dir.path()).status) << c.name;
    c.change(dir.path());
    const auto before = TreeOf(dir.path());
    std::vector<std::string> args{"talvorik.cfg"};
    args.insert(args.end(), c.level.begin(), c.level.end());
    const RunResult result = Lint(dir.path(), args);
    EXPECT_EQ(c.out.find(": warning: ") == std::string::npos ? 0 : 1, result.status) << c.name;
    EXPECT_TRUE(SameBytes(c.out, result.out)) << c.name;
    EXPECT_EQ("", result.err) << c.name;
    EXPECT_EQ(before, TreeOf(dir.path())) << c.name;
  }
}

// A screen the lint may not read is a file it could not read (status 2).
TEST(LintHealth, UnreadableScreen) {
  TempDir dir;
  ASSERT_EQ(0, WithConfig({{27, "Y"}}).Run(dir.path()).status);
  ASSERT_EQ(0, ::chmod((dir / "screens/FILE20.CLR").c_str(), 0));
  std::vector<std::string> argv;
  if (::geteuid() == 0) {
    argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    for (const std::string& path : {dir.path(), dir / "screens", dir / "menus"})
      ::chmod(path.c_str(), 0755);
  }
  argv.insert(argv.end(), {LintPath(), "talvorik.cfg"});
  RunOptions options;
  options.cwd = dir.path();
  const RunResult result = RunProgram(argv, options);
  EXPECT_EQ(2, result.status);
  EXPECT_EQ("talvorik-lint: cannot read screens/FILE20.CLR: Permission denied\n", result.err);
}

namespace {

// The lint and then the generator on one board whose screens/ cannot take
// new files, each run through prefix (argv[0] first): the lint's finding
// without and with a level, and the generator's report, must agree.
void ExpectScreenDirectoryRefused(const std::string& root,
                                  const std::vector<std::string>& prefix,
                                  const std::string& reason, const std::string& report) {
  auto run = [&](const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> argv = prefix;
    argv.push_back(program);
    argv.insert(argv.end(), args.begin(), args.end());
    RunOptions options;
    options.cwd = root;
    return RunProgram(argv, options);
  };
  const std::string stops = " (" + reason + "), so the run stops with \"" + report + "\"";
  RunResult result = run(LintPath(), {"talvorik.cfg"});
  EXPECT_TRUE(SameBytes(Findings({"talvorik.cfg:2: warning: no screen can be created in "
                                  "\"screens\"" +
                                  stops}),
                        result.out));
  result = run(LintPath(), {"talvorik.cfg", "20"});
  EXPECT_TRUE(SameBytes(Lines({"talvorik.cfg:2: warning: at level 20 the main menu's colour "
                               "screen \"screens/MAIN20.CLR\" cannot be created" +
                               stops}) +
                            kNotes20 + "talvorik-lint: 1 warning\n",
                        result.out));
  result = run(ToolPath(), {"talvorik.cfg", "20"});
  EXPECT_TRUE(SameBytes(report + "\r\n", result.out));
}

}  // namespace

// screens/ on a read-only bind mount, in a mount namespace of the test's
// own: the run stops with 150, and the lint says so. Needs the right to
// mount.
TEST(LintRunPlaces, ReadOnlyScreenDirectory) {
  const std::string unshare = "/usr/bin/unshare";
  if (::access(unshare.c_str(), X_OK) != 0) GTEST_SKIP() << "no " << unshare;
  TempDir dir;
  CleanBoard().Write(dir.path());
  const std::string screens = dir / "screens";
  const std::string script =
      "mount --make-rprivate / && mount --bind \"$1\" \"$1\" && "
      "mount -o remount,bind,ro \"$1\" || exit 77; shift; exec \"$@\"";
  RunOptions options;
  options.cwd = dir.path();
  const RunResult probe =
      RunProgram({unshare, "-m", "/bin/sh", "-c", script, "sh", screens, "/bin/true"}, options);
  if (probe.status != 0) GTEST_SKIP() << "cannot mount here: " << probe.err;
  ExpectScreenDirectoryRefused(dir.path(), {unshare, "-m", "/bin/sh", "-c", script, "sh", screens},
                               "Read-only file system", "Runtime error 150 at 0002:0001.");
}

// screens/ that the user who runs the lint may not write to. As root, which
// permission bits do not stop, the runs go as the user nobody.
TEST(LintRunPlaces, ScreenDirectoryTheUserCannotWrite) {
  std::vector<std::string> prefix;
  if (::geteuid() == 0)
    prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  TempDir dir;
  CleanBoard().Write(dir.path());
  ::chmod(dir.path().c_str(), 0755);
  ::chmod((dir / "screens").c_str(), 0555);
  if (!prefix.empty()) {
    std::vector<std::string> argv = prefix;
    argv.insert(argv.end(), {"/bin/sh", "-c", "test -x \"$1\" && test -r talvorik.cfg", "sh",
                             LintPath()});
    RunOptions options;
    options.cwd = dir.path();
    if (RunProgram(argv, options).status != 0)
      GTEST_SKIP() << "the user nobody cannot run the lint from here";
  }
  ExpectScreenDirectoryRefused(dir.path(), prefix, "Permission denied",
                               "Runtime error 005 at 0002:0001.");
}

// --- The screen directory lock ----------------------------------------------

// With a level, a lock on the screen directory that a run started now would
// wait for is told with the process that holds it (this test's own) and the
// run's wait, shortened here as TALVORIK_LOCK_WAIT does for the run.
TEST(LintLock, ALockedScreenDirectoryIsToldWithItsHolder) {
  TempDir dir;
  CleanBoard().Write(dir.path());
  const std::string held_by =
      "talvorik.cfg:2: warning: the screen directory \"screens\" is locked right now by process " +
      std::to_string(::getpid()) + ": a run started now waits for it at most ";
  const struct {
    bool locked;
    std::vector<std::string> args;
    const char* wait;  // TALVORIK_LOCK_WAIT, nullptr for none
    int status;
    std::string out;
  } cases[] = {
      {true, {"talvorik.cfg", "20"}, nullptr, 1,
       Lines({held_by + "10 seconds, then writes its screens without the lock"}) + kNotes20 +
           "talvorik-lint: 1 warning\n"},
      {true, {"talvorik.cfg", "20"}, "1", 1,
       Lines({held_by + "1 second, then writes its screens without the lock"}) + kNotes20 +
           "talvorik-lint: 1 warning\n"},
      {true, {"talvorik.cfg", "20"}, "0", 1,
       Lines({"talvorik.cfg:2: warning: the screen directory \"screens\" is locked right now by "
              "process " + std::to_string(::getpid()) +
              ": a run started now does not wait for it and writes its screens without the lock"}) +
           kNotes20 + "talvorik-lint: 1 warning\n"},
      {true, {"talvorik.cfg"}, nullptr, 0, kSummaryClean + "\n"},
      {false, {"talvorik.cfg", "20"}, nullptr, 0, kNotes20 + kSummaryClean + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locked ? "locked" : "free") + ", " +
                 (c.args.size() == 2 ? "level" : "no level") + ", wait " +
                 (c.wait ? c.wait : "unset"));
    const int held = ::open((dir / "screens").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_LE(0, held);
    if (c.locked) {
      ASSERT_EQ(0, ::flock(held, LOCK_EX));
    }
    std::vector<std::string> argv{LintPath()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const char* wait = c.wait;
    RunOptions options;
    options.cwd = dir.path();
    options.before_exec = [wait] {
      if (wait) ::setenv("TALVORIK_LOCK_WAIT", wait, 1);
    };
    const RunResult result = RunProgram(argv, options);
    EXPECT_EQ(c.status, result.status);
    EXPECT_TRUE(SameBytes(c.out, result.out));
    EXPECT_EQ("", result.err);
    ::close(held);
  }
}

// --- Files that cannot be read ----------------------------------------------

TEST(LintUnreadable, ConfigurationThatCannotBeRead) {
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
    EXPECT_TRUE(SameBytes("talvorik-lint: 0 warnings, 1 file not read\n", result.out)) << c.config;
    EXPECT_EQ("talvorik-lint: cannot read " + std::string(c.config) + ": " + c.reason + "\n",
              result.err)
        << c.config;
  }
}

// A definition file that cannot be read is told on standard error; the other
// menus are still checked, and the warnings that explain it are printed.
TEST(LintUnreadable, DefinitionFilesThatCannotBeRead) {
  std::string long_menu_dir = "menus/";
  for (int i = 0; i < 35; ++i) long_menu_dir += "./";
  const std::string cut_name = (long_menu_dir + "SFMAIN.MNU").substr(0, 79);
  auto cannot_read = [](const std::string& file) {
    return "talvorik-lint: cannot read " + file + ": No such file or directory";
  };
  const struct {
    const char* name;
    std::vector<std::pair<int, std::string>> changes;
    bool remove_message_menu;
    std::vector<std::string> out;
    std::vector<std::string> err;
  } cases[] = {
      {"missing message menu",
       {},
       true,
       {"talvorik-lint: 0 warnings, 1 file not read"},
       {cannot_read("menus/SFMSG.MNU")}},
      {"missing MenuDir",
       {{1, "nomenus/"}, {4, "N"}, {5, "N"}},
       false,
       {"talvorik.cfg:1: warning: MenuDir \"nomenus/\": there is no directory "
        "\"nomenus/\", so the definition files cannot be opened",
        "talvorik-lint: 1 warning, 1 file not read"},
       {cannot_read("nomenus/SFMAIN.MNU")}},
      {"MenuDir without its /",
       {{1, "menus"}, {4, "N"}},
       false,
       {"talvorik.cfg:1: warning: MenuDir \"menus\" names a directory but does not end in "
        "\"/\": definition file names are glued to it, so the generator reads "
        "\"menusSFMAIN.MNU\"",
        "talvorik-lint: 1 warning, 2 files not read"},
       {cannot_read("menusSFMAIN.MNU"), cannot_read("menusSFMSG.MNU")}},
      {"definition file name cut",
       {{1, long_menu_dir}, {4, "N"}, {5, "N"}},
       false,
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
    if (c.remove_message_menu) std::filesystem::remove(dir / "menus/SFMSG.MNU");
    const RunResult result = Lint(dir.path(), {"talvorik.cfg"});
    EXPECT_EQ(2, result.status) << c.name;
    EXPECT_TRUE(SameBytes(Lines(c.out), result.out)) << c.name;
    EXPECT_TRUE(SameBytes(Lines(c.err), result.err)) << c.name;
  }
}

// --- The command line -------------------------------------------------------

TEST(LintCommandLine, WrongArgumentCountShowsUsage) {
  TempDir dir;
  CleanBoard().Write(dir.path());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"talvorik.cfg", "20", "30"}}) {
    const RunResult result = Lint(dir.path(), args);
    EXPECT_EQ(2, result.status) << args.size();
    EXPECT_EQ("", result.out) << args.size();
    EXPECT_EQ("usage: talvorik-lint CONFIG [LEVEL]\n", result.err) << args.size();
  }
}
