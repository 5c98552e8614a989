// Hostile input, end to end: huge, binary and malformed configuration and
// definition files, and level texts that are long or hold path characters.
// No content may make the tool crash, hang or touch a file other than those
// its names give; each run leaves exactly the files its writes produce.
#include <sys/stat.h>

#include <random>

#include "faults/fault_support.h"
#include "stop/code_locations.h"
#include "support/board.h"
#include "support/test_support.h"

using namespace talvorik::stop;

namespace {

using namespace std::string_literals;

Board SmallBoard() {
  Board board;
  board.config[26] = "Y";
  board.main_menu = DefinitionLine('A', "Alpha", "0") + DefinitionLine('B', "Beta", "0") + DefinitionLine('C', "Gamma", "0");
  board.file_menu = DefinitionLine('L', "List files", "0") + DefinitionLine('D', "Download", "99");
  board.message_menu = DefinitionLine('R', "Read messages", "0", 35);
  return board;
}

// Bytes from a fixed seed, every value 0 to 255 alike.
std::string Garbage(unsigned seed, std::size_t size) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// A board directory inside a directory of its own, so that a file written
// beside the board would show.
struct Place {
  TempDir outer;
  std::string root = outer / "board";
  Place() { ::mkdir(root.c_str(), 0755); }
};

struct Outcome {
  RunResult result;
  Tree before;
};

// Writes the board (then `config_bytes` over its configuration, when given)
// and runs the tool in it.
Outcome RunBoard(const Place& place, const Board& board,
                 const std::string* config_bytes = nullptr) {
  board.Write(place.root);
  if (config_bytes) WriteFile(place.root + "/talvorik.cfg", *config_bytes);
  Outcome outcome;
  outcome.before = Snapshot(place.root);
  outcome.result = RunTool({"talvorik.cfg", board.level}, {.cwd = place.root});
  EXPECT_EQ(std::vector<std::string>{"board"}, ListDir(place.outer.path()))
      << "a file was written beside the board";
  EXPECT_EQ("", outcome.result.err);
  return outcome;
}

// The run completed: every write of the board's run, nothing else.
void ExpectWhole(const Place& place, const Board& board, const Outcome& outcome,
                 const std::string& name) {
  const auto steps = RunSteps(board);
  EXPECT_EQ(0, outcome.result.status) << name << ": " << outcome.result.out;
  EXPECT_EQ("", outcome.result.out) << name;
  EXPECT_TRUE(SameTree(Finished(outcome.before, steps, steps.size()), Snapshot(place.root)))
      << name;
}

}  // namespace

// --- Configuration files ---------------------------------------------------

TEST(HostileConfiguration, ContentsThatTurnNoMenuOnWriteNothing) {
  const struct {
    std::string name;
    std::string bytes;
  } cases[] = {
      {"one 1 MiB line without a line end", std::string(1 << 20, 'M')},
      {"one 1 MiB line of LF bytes, which end no line", "MAIN" + std::string(1 << 20, '\n')},
      {"only byte 26", std::string(64 * 1024, '\x1a')},
      {"random bytes, seed 1", Garbage(1, 64 * 1024)},
      {"random bytes, seed 2", Garbage(2, 256 * 1024)},
      {"random bytes, seed 3", Garbage(3, 4096)},
      {"random bytes, seed 4", Garbage(4, 1 << 20)},
  };
  for (const auto& c : cases) {
    Place place;
    const Outcome outcome = RunBoard(place, SmallBoard(), &c.bytes);
    EXPECT_EQ(0, outcome.result.status) << c.name << ": " << outcome.result.out;
    EXPECT_EQ("", outcome.result.out) << c.name;
    EXPECT_TRUE(SameTree(outcome.before, Snapshot(place.root))) << c.name;
  }
}

TEST(HostileConfiguration, AHugeValueIsCutAndTheNextLineIsStillRead) {
  const std::string huge(1 << 20, 'T');
  {
    // A 1 MiB title: the screens are those of its first 75 characters.
    Place place;
    Board board = SmallBoard();
    board.config[5] = huge;
    const std::string bytes = CrLfLines(board.config);
    board.config[5] = huge.substr(0, 75);
    ExpectWhole(place, board, RunBoard(place, board, &bytes), "1 MiB title");
  }
  {
    // A 1 MiB menu directory: cut to 255 characters, the definition file
    // name then to 79, which names no file in menus/.
    Place place;
    Board board = SmallBoard();
    board.config[0] = "menus/" + huge;
    const std::string bytes = CrLfLines(board.config);
    const Outcome outcome = RunBoard(place, board, &bytes);
    EXPECT_EQ(2, outcome.result.status);
    EXPECT_TRUE(SameBytes(Report(2, kDefinitionOpen), outcome.result.out));
    const auto steps = RunSteps(board);
    EXPECT_TRUE(SameTree(
        Finished(outcome.before, steps, StepIndex(steps, FileOf(steps, "screens/MAIN20.BBS"), 0) + 1),
        Snapshot(place.root)));
  }
}

// A NUL byte cannot reach the file system inside a name: cutting the name
// there would open or create some other file. Such a name is one that
// cannot be opened, error 3. Anywhere else a NUL is an ordinary byte.
TEST(HostileConfiguration, ANulByteInAFileNameIsANameThatCannotBeOpened) {
  const struct {
    const char* name;
    int line;           // the configuration line, from 0
    std::string value;
    std::string fails;  // the path whose first step does not happen
    CodeLocation where;
  } cases[] = {
      // Cut at the NUL, this would read menus/SFMAIN.MNU.
      {"menu directory", 0, "menus/SFMAIN.MNU\0"s, "screens/MAIN20.BBS", kDefinitionOpen},
      // Cut at the NUL, this would create the file "scr".
      {"screen directory", 1, "scr\0eens/"s, "scr\0eens/MAIN20.CLR"s, kColorCreate},
      // Cut at the NUL, this would create the file "TALV1".
      {"node tag", 27, "1\0.x"s, "TALV1\0.x.DAT"s, kRecordCreate},
  };
  for (const auto& c : cases) {
    Place place;
    Board board = SmallBoard();
    board.config[static_cast<std::size_t>(c.line)] = c.value;
    const Outcome outcome = RunBoard(place, board);
    EXPECT_EQ(3, outcome.result.status) << c.name;
    EXPECT_TRUE(SameBytes(Report(3, c.where), outcome.result.out)) << c.name;
    const auto steps = RunSteps(board);
    // The definition file fails once its menu's headers are written, the
    // screens and the run record at their first step: each leaves only
    // the files finished before it.
    const std::size_t done = StepIndex(steps, FileOf(steps, c.fails), 0) + (c.line == 0 ? 1 : 0);
    EXPECT_TRUE(SameTree(Finished(outcome.before, steps, done), Snapshot(place.root)))
        << c.name;
  }
  {
    Place place;
    Board board = SmallBoard();
    board.config[5] = "Ma\0in \xff"s;  // title
    board.config[9] = "CYAN\0"s;      // text colour: no colour name
    ExpectWhole(place, board, RunBoard(place, board), "NUL in a title and a colour name");
  }
}

// --- Definition files --------------------------------------------------------

TEST(HostileDefinitions, EveryLineIsReadByTheSameRules) {
  // A line of `size` bytes and its CR LF; its first 255 bytes make an entry.
  const auto long_line = [](char key, std::size_t size) {
    std::string line = DefinitionLineText(key, "Long line", "0");
    return line + std::string(size - line.size(), 'x') + "\r\n";
  };
  // A long line whose CR is the last byte of the tool's first 64 KiB read
  // and whose LF is the first byte of the next.
  const std::string first = DefinitionLine('A', "Alpha", "0");
  const std::string across = first + long_line('S', 65535 - first.size());

  const struct {
    std::string name;
    std::string main_menu, file_menu, message_menu;
  } cases[] = {
      {"NUL and 0xFF bytes",
       DefinitionLine('\0', "Nul key", "0") + DefinitionLine('\xff', "Byte \xff and \0 inside"s, "0") +
           // Not a number ("99" and a NUL): level 0, so the line is selected.
           DefinitionLine('N', "Nul in the level", "99\0"s) + std::string(300, '\xff') + "\r\n" +
           std::string(40, '\0') + "\r\n",
       "\0\0\0\0\0\0\r\n"s + DefinitionLine('F', "\xff\xfe\xfd", "0"), DefinitionLine('\0', "", "0", 35)},
      {"lines of 100 KiB",
       long_line('L', 100 * 1024) + DefinitionLine('B', "Beta", "0") +
           std::string(100 * 1024, 'x') + "\r\n" + DefinitionLine('C', "Gamma", "0"),
       across + DefinitionLine('D', "After the block boundary", "0"), long_line('M', 100 * 1024)},
      {"no line end at all",
       DefinitionLineText('A', "Alone", "0") + std::string(200 * 1024, 'y'),
       std::string(100 * 1024, 'z'), std::string(255, 'q')},
      {"random bytes", Garbage(11, 64 * 1024), Garbage(12, 200 * 1024), Garbage(13, 300)},
  };
  for (const auto& c : cases) {
    Place place;
    Board board = SmallBoard();
    board.main_menu = c.main_menu;
    board.file_menu = c.file_menu;
    board.message_menu = c.message_menu;
    ExpectWhole(place, board, RunBoard(place, board), c.name);
  }
}

TEST(HostileDefinitions, AMillionShortLinesAreAllScanned) {
  // At level -1 a short line (level 0) is passed over; the three selected
  // lines stand first, in the middle and last.
  const std::string short_lines = [] {
    std::string text;
    for (int i = 0; i < 500000; ++i) text += "x\r\n";
    return text;
  }();
  Place place;
  Board board = SmallBoard();
  board.level = "-1";
  board.main_menu = DefinitionLine('A', "First", "-5") + short_lines + DefinitionLine('M', "Middle", "-5") +
                    short_lines + DefinitionLine('Z', "Last", "-5");
  const auto steps = RunSteps(board);
  // The run record's five lines; both headers, three entries and both
  // bottom lines of the main menu; headers and bottom lines of the others.
  ASSERT_EQ(5u + (2 + 3 * 2 + 2) + 4 + 4, steps.size());
  ExpectWhole(place, board, RunBoard(place, board), "a million short lines");
}

// --- Level texts -------------------------------------------------------------

TEST(HostileLevel, LongAndPathLikeLevelTexts) {
  const struct {
    const char* name;
    std::string level;
    int status;  // 0, or 3 when the first colour screen cannot be created
  } cases[] = {
      // Cut to 255 in the run record, the screen names to 79: each menu's two
      // screens share one name, the plain one replacing the colour one.
      {"300 characters", std::string(300, '9'), 0},
      {"two dots", "..", 0},
      {"a directory above", "../20", 3},
      {"a root path", "/../../../x", 3},
  };
  for (const auto& c : cases) {
    Place place;
    Board board = SmallBoard();
    board.level = c.level;
    const Outcome outcome = RunBoard(place, board);
    if (c.status == 0) {
      ExpectWhole(place, board, outcome, c.name);
      continue;
    }
    const auto steps = RunSteps(board);
    EXPECT_EQ(c.status, outcome.result.status) << c.name;
    EXPECT_TRUE(SameBytes(Report(c.status, kColorCreate), outcome.result.out)) << c.name;
    const std::string first_screen = "screens/MAIN" + c.level + ".CLR";
    EXPECT_TRUE(SameTree(Finished(outcome.before, steps, StepIndex(steps, FileOf(steps, first_screen), 0)),
                         Snapshot(place.root)))
        << c.name;
  }
}
