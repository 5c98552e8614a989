// End-to-end tests of talvorik-refresh: the built tool runs on boards
// written into temporary directories (the bundled example among them), and
// the screens it leaves are compared byte for byte with those that talvorik
// writes for the same board.
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "faults/fault_support.h"
#include "file/replacement.h"
#include "screens/definition_line.h"
#include "shared/menu_kind.h"
#include "support/board.h"
#include "support/test_support.h"
#include "screens/level_bands.h"

namespace {

std::string RefreshPath() { return TALVORIK_REFRESH_BINARY; }
std::string LintPath() { return TALVORIK_LINT_BINARY; }
std::string SourceDir() { return TALVORIK_SOURCE_DIR; }

RunResult Run(const std::string& program, const std::string& dir,
              const std::vector<std::string>& args) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, {.cwd = dir});
}

RunResult Refresh(const std::string& dir, const std::vector<std::string>& args) {
  return Run(RefreshPath(), dir, args);
}

RunResult Lint(const std::string& dir, const std::vector<std::string>& args) {
  return Run(LintPath(), dir, args);
}

// Lines each followed by "\n".
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

const char* const kMenuFiles[] = {"SFMAIN.MNU", "SFFILE.MNU", "SFMSG.MNU"};
const char* const kStems[] = {"MAIN", "FILE", "MSG"};

// The bundled example as the example target lays it out: its configuration
// (the existing-screen check on), its three definition files, an empty
// screens/.
void WriteExample(const std::string& dir) {
  const std::string source = SourceDir() + "/examples";
  WriteFile(dir + "/talvorik.cfg", ReadFile(source + "/talvorik.cfg"));
  for (const char* menu : kMenuFiles)
    WriteFile(dir + "/menus/" + menu, ReadFile(source + "/menus/" + menu));
  ::mkdir((dir + "/screens").c_str(), 0755);
}

// The configuration with line n (from 1) replaced.
void SetConfigLine(const std::string& dir, std::size_t n, const std::string& value) {
  std::string text = ReadFile(dir + "/talvorik.cfg");
  std::size_t start = 0;
  for (std::size_t i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
  const std::size_t end = text.find("\r\n", start);
  text.replace(start, end - start, value);
  WriteFile(dir + "/talvorik.cfg", text);
}

constexpr std::size_t kCheckLine = 27;

// The temporary name of screen for process pid of this node.
std::string OfThisNode(const std::string& screen, int pid) {
  return talvorik::file::TemporaryName(screen, talvorik::file::ProcessOnThisNode(pid), 1);
}

// The id of a process that has ended.
int GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  EXPECT_EQ(child, ::waitpid(child, nullptr, 0));
  return static_cast<int>(child);
}

// Sets the file's modification time minutes back, as touch -d does.
void SetMinutesOld(const std::string& path, int minutes) {
  const struct timespec then = {std::time(nullptr) - minutes * 60, 0};
  const struct timespec times[2] = {then, then};
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, path.c_str(), times, 0)) << path;
}

// Replaces the first "from" in a definition file.
void EditMenu(const std::string& dir, const char* menu, const std::string& from,
              const std::string& to) {
  const std::string path = dir + "/menus/" + menu;
  std::string text = ReadFile(path);
  const std::size_t at = text.find(from);
  ASSERT_NE(std::string::npos, at) << from;
  text.replace(at, from.size(), to);
  WriteFile(path, text);
}

// The screens that talvorik writes for the levels on the board in dir: the
// board copied, the check turned off, one run per level.
Tree TalvorikScreens(const std::string& dir, const std::vector<std::string>& levels) {
  TempDir copy;
  WriteFile(copy / "talvorik.cfg", ReadFile(dir + "/talvorik.cfg"));
  for (const char* menu : kMenuFiles)
    WriteFile(copy / (std::string("menus/") + menu), ReadFile(dir + "/menus/" + menu));
  ::mkdir((copy / "screens").c_str(), 0755);
  SetConfigLine(copy.path(), kCheckLine, "N");
  for (const std::string& level : levels) {
    const RunResult run = RunTool({"talvorik.cfg", level}, {.cwd = copy.path()});
    EXPECT_EQ(0, run.status) << level << ": " << run.out;
  }
  return Snapshot(copy / "screens");
}

// Each screen's inode and modification time, to tell a file that was not
// touched.
using Stamps = std::map<std::string, std::pair<ino_t, long long>>;

Stamps StampsOf(const std::string& screens) {
  Stamps stamps;
  for (const std::string& name : ListDir(screens)) {
    struct stat info;
    EXPECT_EQ(0, ::stat((screens + "/" + name).c_str(), &info)) << name;
    stamps[name] = {info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
  }
  return stamps;
}

// Dates every file in screens back to 2001, so that a rewrite, however
// quick, shows in its time.
void DateBack(const std::string& screens) {
  const struct timespec old[2] = {{978307200, 0}, {978307200, 0}};
  for (const std::string& name : ListDir(screens))
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, (screens + "/" + name).c_str(), old, 0)) << name;
}

// "screens/MAIN20.CLR" ... for the stems and levels, colour then plain.
std::vector<std::string> ScreenPaths(const std::vector<const char*>& stems,
                                     const std::vector<std::string>& levels) {
  std::vector<std::string> paths;
  for (const std::string& level : levels)
    for (const char* stem : stems)
      for (const char* extension : {".CLR", ".BBS"})
        paths.push_back(std::string("screens/") + stem + level + extension);
  return paths;
}

// Each path followed by what was said of it.
std::vector<std::string> Said(const std::vector<std::string>& paths, const std::string& what) {
  std::vector<std::string> lines;
  for (const std::string& path : paths) lines.push_back(path + ": " + what);
  return lines;
}

const std::vector<std::string> kExampleLevels{"0", "20", "255"};

// The example with the screens of levels 0, 20 and 255 written by talvorik,
// the check on, as a live board has them.
void WriteLiveExample(const std::string& dir) {
  WriteExample(dir);
  for (const std::string& level : kExampleLevels) {
    const RunResult run = RunTool({"talvorik.cfg", level}, {.cwd = dir});
    ASSERT_EQ(0, run.status) << run.out;
  }
  ASSERT_EQ(18u, ListDir(dir + "/screens").size());
}

}  // namespace

// --- A live board after an edit ----------------------------------------------

// The example with screens of levels 0, 20 and 255 and an edited main menu:
// the lint names the stale screens, --check says 1 and changes nothing, a
// refresh makes every screen what talvorik writes, a second one touches
// nothing and --check then says 0; the healthy board lints with status 0.
TEST(RefreshExample, AfterAnEditOfTheMainMenu) {
  TempDir dir;
  WriteLiveExample(dir.path());
  EditMenu(dir.path(), "SFMAIN.MNU", "Message centre", "Message center");
  const std::vector<std::string> stale = ScreenPaths({"MAIN"}, kExampleLevels);

  RunResult lint = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(1, lint.status) << lint.err;
  // One line per band of levels, here one level each.
  std::vector<std::string> named;
  for (const char* level : {"0", "20", "255"})
    named.push_back(std::string("screens/MAIN") + level +
                    ".CLR and .BBS, 2 files: warning: not what a run writes now (the "
                    "definitions or the configuration changed since): with the check on, "
                    "callers of level " +
                    level + " keep seeing the old menu; talvorik-refresh talvorik.cfg mends them");
  EXPECT_TRUE(SameBytes(Lines(named) + "talvorik-lint: 3 warnings\n", lint.out));

  const Tree before = Snapshot(dir.path());
  RunResult check = Refresh(dir.path(), {"--check", "talvorik.cfg"});
  EXPECT_EQ(1, check.status) << check.err;
  EXPECT_TRUE(SameBytes(Lines(Said(stale, "would be written (is stale)")), check.out));
  EXPECT_TRUE(SameTree(before, Snapshot(dir.path())));

  const RunResult refresh = Refresh(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(0, refresh.status) << refresh.err;
  EXPECT_TRUE(SameBytes(Lines(Said(stale, "written (was stale)")), refresh.out));
  EXPECT_EQ("", refresh.err);
  EXPECT_TRUE(SameTree(TalvorikScreens(dir.path(), kExampleLevels), Snapshot(dir / "screens")));

  DateBack(dir / "screens");
  const Stamps stamps = StampsOf(dir / "screens");
  const RunResult again = Refresh(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(0, again.status) << again.err;
  EXPECT_EQ("", again.out);
  EXPECT_EQ(stamps, StampsOf(dir / "screens"));
  check = Refresh(dir.path(), {"-n", "talvorik.cfg"});
  EXPECT_EQ(0, check.status) << check.err;
  EXPECT_EQ("", check.out);

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"talvorik.cfg"}, std::vector<std::string>{"talvorik.cfg", "20"}}) {
    lint = Lint(dir.path(), args);
    EXPECT_EQ(0, lint.status) << lint.out;
    EXPECT_NE(std::string::npos, lint.out.find("talvorik-lint: 0 warnings\n")) << lint.out;
  }
  EXPECT_NE(std::string::npos,
            lint.out.find("talvorik.cfg:27: note: at level 20 the existing-screen check finds "
                          "\"screens/MAIN20.CLR\", so a run with this level ends there and "
                          "writes nothing; the level's screens are current\n"))
      << lint.out;
}

// A screen cut short, as a prefix of itself or as an older screen that lost
// its end, is named by the lint and --check and mended by a refresh; the
// screens around it are not touched.
TEST(RefreshExample, CutScreenIsNamedAndMended) {
  const struct {
    const char* name;
    bool edit_first;  // the cut screen is from before an edit of the menu
    std::string path;
    std::size_t kept;
  } cases[] = {
      {"a prefix of the current screen", false, "screens/MAIN20.CLR", 700},
      {"a prefix that ends in the header", false, "screens/FILE255.BBS", 120},
      {"empty", false, "screens/MSG0.CLR", 0},
      {"an older screen without its end", true, "screens/MAIN20.BBS", 500},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteLiveExample(dir.path());
    const std::string path = dir / c.path;
    WriteFile(path, ReadFile(path).substr(0, c.kept));
    if (c.edit_first) {
      EditMenu(dir.path(), "SFMAIN.MNU", "Message centre", "Message center");
      const std::string cut = ReadFile(path);
      ASSERT_EQ(0, Refresh(dir.path(), {"-q", "talvorik.cfg"}).status);
      WriteFile(path, cut);
    }
    const RunResult lint = Lint(dir.path(), {"talvorik.cfg"});
    EXPECT_EQ(1, lint.status) << c.name;
    EXPECT_NE(std::string::npos,
              lint.out.find(c.path + ": warning: cut short (a run stopped while it wrote it, "
                                     "or the disk was full): with the check on, callers of "
                                     "level "))
        << c.name << ": " << lint.out;
    EXPECT_NE(std::string::npos, lint.out.find("talvorik-lint: 1 warning\n")) << c.name;
    const RunResult check = Refresh(dir.path(), {"--check", "talvorik.cfg"});
    EXPECT_EQ(1, check.status) << c.name;
    EXPECT_EQ(c.path + ": would be written (is cut short)\n", check.out) << c.name;

    DateBack(dir / "screens");
    Stamps stamps = StampsOf(dir / "screens");
    const RunResult refresh = Refresh(dir.path(), {"talvorik.cfg"});
    EXPECT_EQ(0, refresh.status) << c.name << ": " << refresh.err;
    EXPECT_EQ(c.path + ": written (was cut short)\n", refresh.out) << c.name;
    EXPECT_TRUE(SameTree(TalvorikScreens(dir.path(), kExampleLevels), Snapshot(dir / "screens")))
        << c.name;
    Stamps after = StampsOf(dir / "screens");
    stamps.erase(c.path.substr(8));
    after.erase(c.path.substr(8));
    EXPECT_EQ(stamps, after) << c.name;
  }
}

// --- Levels ------------------------------------------------------------------

// 0..255 from nothing writes the 1536 screens of 256 runs of talvorik, and
// reads each definition file once and composes once per band of levels:
// the screens of a level differ from those of another level of its band
// only in their name.
TEST(RefreshLevels, ZeroTo255FromNothing) {
  TempDir dir;
  WriteExample(dir.path());
  const RunResult all = Refresh(dir.path(), {"talvorik.cfg", "0..255"});
  EXPECT_EQ(0, all.status) << all.err;
  std::vector<std::string> levels;
  for (int level = 0; level <= 255; ++level) levels.push_back(std::to_string(level));
  EXPECT_TRUE(SameBytes(Lines(Said(ScreenPaths({"MAIN", "FILE", "MSG"}, levels),
                                   "written (was missing)")),
                        all.out));
  const Tree screens = Snapshot(dir / "screens");
  EXPECT_EQ(1536u, screens.size());
  EXPECT_TRUE(SameTree(TalvorikScreens(dir.path(), levels), screens));
}

// Each definition file is opened once, whatever the number of levels and
// of the bands they fall in: the bands and every band's screens come from
// the lines read then, so that both stand on one text of the file.
TEST(RefreshLevels, ReadsEachDefinitionFileOnce) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TempDir dir;
  WriteExample(dir.path());
  const struct {
    const char* menu;
    const talvorik::shared::MenuKind& kind;
  } menus[] = {{"SFMAIN.MNU", talvorik::shared::kMainMenu},
               {"SFFILE.MNU", talvorik::shared::kFileMenu},
               {"SFMSG.MNU", talvorik::shared::kMessageMenu}};
  const RunResult traced =
      RunProgram({"/usr/bin/strace", "-f", "-e", "trace=open,openat", "-o", dir / "trace",
                  RefreshPath(), "-q", "-n", "talvorik.cfg", "0..255"},
                 // LeakSanitizer cannot work under ptrace.
                 {.cwd = dir.path(),
                  .before_exec = [] { ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1); }});
  ASSERT_EQ(1, traced.status) << traced.err;
  const std::string trace = ReadFile(dir / "trace");
  for (const auto& menu : menus) {
    std::vector<std::string> lines;
    const std::string text = ReadFile(dir / (std::string("menus/") + menu.menu));
    for (const std::string& line : TextLines(text)) lines.push_back(line);
    std::set<std::size_t> bands;
    const auto all_bands = talvorik::screens::LevelBands(lines, menu.kind);
    for (int level = 0; level <= 255; ++level)
      for (std::size_t b = 0; b < all_bands.size(); ++b)
        if (all_bands[b].low <= level && level <= all_bands[b].high) bands.insert(b);
    std::size_t opens = 0;
    const std::string opened = std::string("\"menus/") + menu.menu + "\"";
    for (std::size_t at = trace.find(opened); at != std::string::npos;
         at = trace.find(opened, at + 1))
      ++opens;
    EXPECT_LT(bands.size(), 256u / 4) << menu.menu;
    EXPECT_LT(1u, bands.size()) << menu.menu << ": the levels fall in more than one band";
    EXPECT_EQ(1u, opens) << menu.menu;
  }
}

// A refresh survives a power cut as a run does: after its last rename, the
// screen directory is flushed, once.
TEST(RefreshLevels, FlushesTheScreenDirectoryOnceAfterTheLastRename) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TempDir dir;
  WriteExample(dir.path());
  const RunResult traced =
      RunProgram({"/usr/bin/strace", "-f", "-y", "-e", "trace=fsync,rename,renameat,renameat2",
                  "-o", dir / "trace", RefreshPath(), "-q", "talvorik.cfg", "20"},
                 // LeakSanitizer cannot work under ptrace.
                 {.cwd = dir.path(),
                  .before_exec = [] { ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1); }});
  ASSERT_EQ(0, traced.status) << traced.err;
  std::vector<std::string> calls;
  std::istringstream trace(ReadFile(dir / "trace"));
  for (std::string line; std::getline(trace, line);) calls.push_back(line);
  std::size_t renames = 0, fsyncs = 0, last_rename = 0, last_fsync = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].find(" rename") != std::string::npos) renames++, last_rename = i;
    if (calls[i].find(" fsync(") != std::string::npos) fsyncs++, last_fsync = i;
  }
  const std::string screens = std::filesystem::canonical(dir / "screens").string();
  EXPECT_EQ(6u, renames) << ReadFile(dir / "trace");
  ASSERT_EQ(1u, fsyncs) << ReadFile(dir / "trace");
  EXPECT_LT(last_rename, last_fsync);
  EXPECT_NE(std::string::npos, calls[last_fsync].find("<" + screens + ">)")) << calls[last_fsync];
}

// Without a level, the levels are those whose colour or plain screen of a
// menu switched on is there, read back from the names; a level asked for
// is refreshed whatever is there.
TEST(RefreshLevels, LevelsInUseAndLevelsAskedFor) {
  const struct {
    const char* name;
    std::vector<std::string> present;  // files in screens/, empty
    std::vector<std::string> args;     // after talvorik.cfg
    std::vector<std::string> written;  // the screens written, in order
  } cases[] = {
      {"a plain screen alone", {"FILE7.BBS"}, {}, ScreenPaths({"MAIN", "FILE", "MSG"}, {"7"})},
      {"levels in the order of their numbers",
       {"MSG30.CLR", "MAIN-2.CLR", "MAIN5.BBS"},
       {},
       ScreenPaths({"MAIN", "FILE", "MSG"}, {"-2", "5", "30"})},
      {"files that are no screens", {"MAINold.CLR", "MAIN.CLR", "README", "MAIN7.CLR.bak"}, {}, {}},
      {"a range and a level, each level once",
       {},
       {"3..4", "4", "003"},
       ScreenPaths({"MAIN", "FILE", "MSG"}, {"3", "4", "003"})},
      {"a negative range", {}, {"-1..0"}, ScreenPaths({"MAIN", "FILE", "MSG"}, {"-1", "0"})},
      {"a level, then a range that holds it",
       {},
       {"4", "3..5"},
       ScreenPaths({"MAIN", "FILE", "MSG"}, {"4", "3", "5"})},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteExample(dir.path());
    for (const std::string& name : c.present) WriteFile(dir / ("screens/" + name), "");
    std::vector<std::string> args{"talvorik.cfg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult refresh = Refresh(dir.path(), args);
    EXPECT_EQ(0, refresh.status) << c.name << ": " << refresh.err;
    std::vector<std::string> lines;
    for (const std::string& path : c.written) {
      const bool was_there = std::find(c.present.begin(), c.present.end(), path.substr(8)) !=
                             c.present.end();
      lines.push_back(path + (was_there ? ": written (was cut short)" : ": written (was missing)"));
    }
    EXPECT_TRUE(SameBytes(Lines(lines), refresh.out)) << c.name;
  }
}

// A range's ends are read as decimal numbers, leading zeros and all, and
// give each level its decimal text; both ends count, so a range may hold
// one level.
TEST(RefreshLevels, RangesOfOneLevelAndEndsWithLeadingZeros) {
  const struct {
    const char* range;
    std::vector<std::string> levels;
  } cases[] = {
      {"20..20", {"20"}},
      {"000000..000002", {"0", "1", "2"}},
      {"-00002..-1", {"-2", "-1"}},
      {"-000001..0", {"-1", "0"}},
      {"32767..32767", {"32767"}},
      {"-32768..-32768", {"-32768"}},
  };
  TempDir dir;
  WriteExample(dir.path());
  for (const auto& c : cases) {
    const RunResult check = Refresh(dir.path(), {"--check", "talvorik.cfg", c.range});
    EXPECT_EQ(1, check.status) << c.range << ": " << check.err;
    EXPECT_TRUE(SameBytes(Lines(Said(ScreenPaths({"MAIN", "FILE", "MSG"}, c.levels),
                                     "would be written (is missing)")),
                          check.out))
        << c.range;
  }
  EXPECT_TRUE(ListDir(dir / "screens").empty());
}

// Only the menus switched on count, for the levels in use as for the
// screens written.
TEST(RefreshLevels, OnlyTheMenusSwitchedOn) {
  TempDir dir;
  WriteExample(dir.path());
  SetConfigLine(dir.path(), 4, "OFF");
  WriteFile(dir / "screens/FILE9.CLR", "");
  WriteFile(dir / "screens/MSG8.BBS", "");
  const RunResult refresh = Refresh(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(0, refresh.status) << refresh.err;
  EXPECT_TRUE(SameBytes(Lines({"screens/MAIN8.CLR: written (was missing)",
                               "screens/MAIN8.BBS: written (was missing)",
                               "screens/MSG8.CLR: written (was missing)",
                               "screens/MSG8.BBS: written (was cut short)"}),
                        refresh.out));
  EXPECT_EQ("", ReadFile(dir / "screens/FILE9.CLR"));
}

// A board without screens and without a level: nothing to do, and said so,
// whether the screen directory is empty, missing or a file.
TEST(RefreshLevels, NoScreensNoLevel) {
  const struct {
    const char* name;
    const char* screen_dir;  // line 2 of the configuration
  } cases[] = {
      {"an empty directory", "screens/"},
      {"no directory", "absent/"},
      {"a file where the directory would be", "talvorik.cfg/"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteExample(dir.path());
    SetConfigLine(dir.path(), 2, c.screen_dir);
    const Tree before = Snapshot(dir.path());
    const RunResult refresh = Refresh(dir.path(), {"talvorik.cfg"});
    EXPECT_EQ(0, refresh.status) << c.name;
    EXPECT_EQ("", refresh.out) << c.name;
    EXPECT_EQ("talvorik-refresh: no screen of a menu switched on is in \"" +
                  std::string(c.screen_dir) +
                  "\", so no level is refreshed; name the levels, for example 0..255\n",
              refresh.err)
        << c.name;
    EXPECT_TRUE(SameTree(before, Snapshot(dir.path()))) << c.name;
  }
}

namespace {

// The board of the level texts: a main menu whose entries differ at levels
// -3, 0 and 7, one entry in each other menu, the check off.
Board LevelBoard() {
  Board board;
  board.main_menu = DefinitionLine('A', "Alpha", "0") + DefinitionLine('B', "Bets", "5") +
                    DefinitionLine('C', "Chat", "-4");
  board.file_menu = DefinitionLine('L', "List", "0");
  board.message_menu = DefinitionLine('R', "Read", "0", 35);
  return board;
}

}  // namespace

// Every level text talvorik takes, the refresh takes, and writes the very
// files talvorik writes for it: the text names them, byte for byte, and the
// number rule picks their entries (0 for a text that is no number). After
// "--" an option's or a range's form is one level too. --check tells them
// first and writes nothing.
TEST(RefreshLevels, EveryLevelTextTalvorikTakes) {
  const struct {
    std::vector<std::string> args;  // after talvorik.cfg
    std::string level;              // as talvorik is given it
    std::string shown;              // as the lines on standard output show it
  } cases[] = {
      {{""}, "", ""},
      {{"ABC"}, "ABC", "ABC"},
      {{"20 "}, "20 ", "20 "},
      {{"L\xC3\xA9v"}, "L\xC3\xA9v", "L\\xC3\\xA9v"},  // UTF-8, as a terminal types it
      {{"L\x82v"}, "L\x82v", "L\\x82v"},                // code page 437
      {{"1e3"}, "1e3", "1e3"},
      {{"+7"}, "+7", "+7"},
      {{"-3"}, "-3", "-3"},
      {{"--", "-x"}, "-x", "-x"},
      {{"--", "1..5"}, "1..5", "1..5"},
  };
  for (const auto& c : cases) {
    const std::string what = "level \"" + c.shown + "\"";
    TempDir by_talvorik;
    TempDir by_refresh;
    LevelBoard().Write(by_talvorik.path());
    ASSERT_EQ(0, RunTool({"talvorik.cfg", c.level}, {.cwd = by_talvorik.path()}).status) << what;
    LevelBoard().Write(by_refresh.path());
    std::vector<std::string> args{"talvorik.cfg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<std::string> check_args{"--check"};
    check_args.insert(check_args.end(), args.begin(), args.end());
    const std::vector<std::string> paths = ScreenPaths({"MAIN", "FILE", "MSG"}, {c.shown});

    RunResult check = Refresh(by_refresh.path(), check_args);
    EXPECT_EQ(1, check.status) << what << ": " << check.err;
    EXPECT_TRUE(SameBytes(Lines(Said(paths, "would be written (is missing)")), check.out)) << what;
    EXPECT_TRUE(ListDir(by_refresh / "screens").empty()) << what;

    const RunResult refresh = Refresh(by_refresh.path(), args);
    EXPECT_EQ(0, refresh.status) << what << ": " << refresh.err;
    EXPECT_TRUE(SameBytes(Lines(Said(paths, "written (was missing)")), refresh.out)) << what;
    EXPECT_EQ("", refresh.err) << what;
    const std::vector<std::string> names{"FILE" + c.level + ".BBS", "FILE" + c.level + ".CLR",
                                         "MAIN" + c.level + ".BBS", "MAIN" + c.level + ".CLR",
                                         "MSG" + c.level + ".BBS",  "MSG" + c.level + ".CLR"};
    EXPECT_EQ(names, ListDir(by_refresh / "screens")) << what;
    // The whole board: no file anywhere else either.
    EXPECT_TRUE(SameTree(Snapshot(by_talvorik.path()), Snapshot(by_refresh.path()))) << what;

    check = Refresh(by_refresh.path(), check_args);
    EXPECT_EQ(0, check.status) << what << ": " << check.out;
    EXPECT_EQ("", check.out) << what;
  }
}

// The lint's command for the stale screens of a level that is no number
// puts "--" before it, so that the refresh takes it for the level it is.
TEST(RefreshLevels, LintsMendForALevelThatReadsAsAnOption) {
  TempDir dir;
  Board board = LevelBoard();
  board.config[26] = "Y";
  board.level = "-x";
  ASSERT_EQ(0, board.Run(dir.path()).status);
  EditMenu(dir.path(), "SFMAIN.MNU", "Alpha", "Aleph");
  const RunResult lint = Lint(dir.path(), {"talvorik.cfg", "--", "-x"});
  EXPECT_EQ(1, lint.status);
  EXPECT_NE(std::string::npos,
            lint.out.find("screens/MAIN-x.CLR: warning: not what a run writes now (the "
                          "definitions or the configuration changed since): with the check "
                          "on, callers of level -x keep seeing the old menu; talvorik-refresh "
                          "talvorik.cfg -- -x mends it\n"))
      << lint.out;
  const RunResult refresh = Refresh(dir.path(), {"talvorik.cfg", "--", "-x"});
  EXPECT_EQ(0, refresh.status) << refresh.err;
  EXPECT_TRUE(SameBytes(
      Lines({"screens/MAIN-x.CLR: written (was stale)", "screens/MAIN-x.BBS: written (was stale)"}),
      refresh.out));
}

// A level argument is kept to its first 255 bytes, as talvorik keeps it:
// here the number 7 and its leading zeros, whose screens' names the cut to
// 79 bytes makes one; without the cut it would be no level at all.
TEST(RefreshLevels, LongLevelCutAsTalvorikCutsIt) {
  TempDir dir;
  WriteExample(dir.path());
  const std::string kept = std::string(254, '0') + "7";
  const RunResult refresh = Refresh(dir.path(), {"talvorik.cfg", kept + std::string(45, '9')});
  EXPECT_EQ(0, refresh.status);
  EXPECT_EQ("", refresh.out);
  std::string told;
  for (const char* stem : kStems) {
    const std::string name = "screens/" + std::string(stem) + kept;
    told += "talvorik-refresh: " + name.substr(0, 79) +
            ": the colour and plain screens of level " + kept +
            " have this one name (cut to 79 bytes), so it is left to talvorik\n";
  }
  EXPECT_TRUE(SameBytes(told, refresh.err));
  EXPECT_TRUE(ListDir(dir / "screens").empty());
}

// --- The command line --------------------------------------------------------

TEST(RefreshCommandLine, HelpVersionAndWrongArguments) {
  TempDir dir;
  WriteExample(dir.path());
  for (const char* option : {"--help", "-h"}) {
    const RunResult help = Refresh(dir.path(), {option});
    EXPECT_EQ(0, help.status);
    EXPECT_EQ(0u, help.out.find("Usage: talvorik-refresh [OPTION]... CONFIG [LEVEL | FROM..TO]...\n"))
        << help.out;
  }
  const RunResult version = Refresh(dir.path(), {"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(std::string("talvorik-refresh ") + TALVORIK_VERSION + "\n", version.out);

  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{}, "CONFIG is needed"},
      {{"--nope", "talvorik.cfg"}, "unknown option --nope"},
      {{"-x", "talvorik.cfg"}, "unknown option -x"},
      // Its screens' names would lead out of the screen directory.
      {{"talvorik.cfg", "/tmp/x"},
       "the level \"/tmp/x\" names the directory \"/tmp/\", so its screens would not stand in "
       "the screen directory"},
      {{"talvorik.cfg", "--", "../x"},
       "the level \"../x\" names the directory \"../\", so its screens would not stand in the "
       "screen directory"},
      {{"talvorik.cfg", "5..1"}, "the range \"5..1\" runs downwards"},
      {{"talvorik.cfg", "0..$FF"},
       "\"0..$FF\" is no range FROM..TO of decimal levels from -32768 to 32767"},
      {{"talvorik.cfg", "0..32768"},
       "\"0..32768\" is no range FROM..TO of decimal levels from -32768 to 32767"},
      {{"talvorik.cfg", "..5"},
       "\"..5\" is no range FROM..TO of decimal levels from -32768 to 32767"},
      // Six digits at most, after an optional "-".
      {{"talvorik.cfg", "0000000..1"},
       "\"0000000..1\" is no range FROM..TO of decimal levels from -32768 to 32767"},
      {{"talvorik.cfg", "-0000001..0"},
       "\"-0000001..0\" is no range FROM..TO of decimal levels from -32768 to 32767"},
      {{"talvorik.cfg", "-32769..0"},
       "\"-32769..0\" is no range FROM..TO of decimal levels from -32768 to 32767"},
      {{"talvorik.cfg", "--leftover-age"}, "--leftover-age needs a number of minutes"},
      {{"--leftover-age=-5", "talvorik.cfg"},
       "--leftover-age takes a number of minutes from 0 to 999999, not '-5'"},
      {{"--leftover-age", "1000000", "talvorik.cfg"},
       "--leftover-age takes a number of minutes from 0 to 999999, not '1000000'"},
      {{"--leftover-age=", "talvorik.cfg"},
       "--leftover-age takes a number of minutes from 0 to 999999, not ''"},
      {{"--leftover-age=1\x1b", "talvorik.cfg"},
       "--leftover-age takes a number of minutes from 0 to 999999, not '1\\x1B'"},
  };
  for (const auto& c : cases) {
    const RunResult wrong = Refresh(dir.path(), c.args);
    EXPECT_EQ(64, wrong.status) << c.problem;
    EXPECT_EQ("", wrong.out) << c.problem;
    EXPECT_EQ("talvorik-refresh: " + c.problem +
                  "\nTry 'talvorik-refresh --help' for more information.\n",
              wrong.err);
  }
  EXPECT_TRUE(ListDir(dir / "screens").empty());
}

// -q prints nothing for the screens written; the screens are written all
// the same.
TEST(RefreshCommandLine, QuietWritesWithoutALine) {
  TempDir dir;
  WriteExample(dir.path());
  const RunResult quiet = Refresh(dir.path(), {"-q", "talvorik.cfg", "20"});
  EXPECT_EQ(0, quiet.status);
  EXPECT_EQ("", quiet.out);
  EXPECT_TRUE(SameTree(TalvorikScreens(dir.path(), {"20"}), Snapshot(dir / "screens")));
  WriteFile(dir / "screens/MAIN20.CLR", "");
  const RunResult check = Refresh(dir.path(), {"--quiet", "--check", "talvorik.cfg"});
  EXPECT_EQ(1, check.status);
  EXPECT_EQ("", check.out);
}

// --- What stands at a screen's name ------------------------------------------

// A replaced screen keeps its permission bits and group; a symbolic link to
// a regular file stays a link, and the file it leads to gets the screen.
TEST(RefreshFiles, PermissionsGroupAndLinksKept) {
  TempDir dir;
  WriteExample(dir.path());
  WriteFile(dir / "screens/MAIN20.CLR", "old");
  ASSERT_EQ(0, ::chmod((dir / "screens/MAIN20.CLR").c_str(), 0640));
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(0, ::chown((dir / "screens/MAIN20.CLR").c_str(), 0, 4242));
  }
  WriteFile(dir / "elsewhere/main.bbs", "old");
  ASSERT_EQ(0, ::symlink("../elsewhere/main.bbs", (dir / "screens/MAIN20.BBS").c_str()));

  const RunResult refresh = Refresh(dir.path(), {"-q", "talvorik.cfg", "20"});
  ASSERT_EQ(0, refresh.status) << refresh.err;
  struct stat info;
  ASSERT_EQ(0, ::stat((dir / "screens/MAIN20.CLR").c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 07777);
  if (root) {
    EXPECT_EQ(4242u, info.st_gid);
  }
  ASSERT_EQ(0, ::lstat((dir / "screens/MAIN20.BBS").c_str(), &info));
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  const Tree talvorik = TalvorikScreens(dir.path(), {"20"});
  EXPECT_TRUE(SameBytes(talvorik.at("MAIN20.BBS"), FileEntry(ReadFile(dir / "elsewhere/main.bbs"))));
  EXPECT_TRUE(SameBytes(talvorik.at("MAIN20.CLR"), FileEntry(ReadFile(dir / "screens/MAIN20.CLR"))));
  EXPECT_EQ((std::vector<std::string>{"main.bbs"}), ListDir(dir / "elsewhere"));
}

// --check names each screen by what stands at its name: nothing, a
// directory (where no screen can be) or a link that leads nowhere is a
// missing screen; a FIFO, never opened, is no regular file; an empty file
// is cut short; another menu's whole screen is stale.
TEST(RefreshFiles, CheckTellsWhatStandsAtEachName) {
  TempDir dir;
  WriteExample(dir.path());
  ASSERT_EQ(0, Refresh(dir.path(), {"-q", "talvorik.cfg", "20"}).status);
  const std::string screens = dir / "screens/";
  ASSERT_EQ(0, ::unlink((screens + "MAIN20.CLR").c_str()));
  ASSERT_EQ(0, ::mkdir((screens + "MAIN20.CLR").c_str(), 0755));
  ASSERT_EQ(0, ::unlink((screens + "MAIN20.BBS").c_str()));
  ASSERT_EQ(0, ::symlink("nowhere", (screens + "MAIN20.BBS").c_str()));
  ASSERT_EQ(0, ::unlink((screens + "FILE20.CLR").c_str()));
  ASSERT_EQ(0, ::mkfifo((screens + "FILE20.CLR").c_str(), 0644));
  WriteFile(screens + "MSG20.BBS", ReadFile(screens + "FILE20.BBS"));
  WriteFile(screens + "FILE20.BBS", "");
  const Tree before = Snapshot(dir.path());

  // A check that opened the FIFO would wait for a writer for ever.
  const RunResult check = RunProgram(
      {RefreshPath(), "--check", "talvorik.cfg"},
      {.cwd = dir.path(), .while_running = [](int pid) {
         if (WaitFor(pid, [pid] { return ToolEnded(pid); })) return;
         ADD_FAILURE() << "the check did not end: it waits on the FIFO";
         ::kill(pid, SIGKILL);
       }});
  EXPECT_EQ(1, check.status) << check.err;
  EXPECT_TRUE(SameBytes(Lines({"screens/MAIN20.CLR: would be written (is missing)",
                               "screens/MAIN20.BBS: would be written (is missing)",
                               "screens/FILE20.CLR: would be written (is not a regular file)",
                               "screens/FILE20.BBS: would be written (is cut short)",
                               "screens/MSG20.BBS: would be written (is stale)"}),
                        check.out));
  EXPECT_EQ("", check.err);
  EXPECT_TRUE(SameTree(before, Snapshot(dir.path())));
}

// A temporary file whose writer is gone is removed (told as such, and by
// --check as what would be done); one whose writer still runs is left.
TEST(RefreshFiles, LeftoversOfStoppedRunsRemoved) {
  TempDir dir;
  WriteExample(dir.path());
  ASSERT_EQ(0, Refresh(dir.path(), {"-q", "talvorik.cfg", "20"}).status);
  const int gone = GonePid();
  const std::string left = OfThisNode("screens/MAIN20.CLR", gone);
  const std::string running = OfThisNode("screens/FILE20.BBS", ::getpid());
  // A temporary name of no screen is some other program's file.
  const std::string other = OfThisNode("screens/notes.txt", gone);
  WriteFile(dir / left, "part of a screen");
  WriteFile(dir / running, "being written");
  WriteFile(dir / other, "not a screen");

  const RunResult lint = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_TRUE(SameBytes(Lines({left + ": warning: a temporary file left by a run (process " +
                               std::to_string(gone) +
                               ", which is gone) that was stopped while it wrote "
                               "\"screens/MAIN20.CLR\": nothing reads it; talvorik-refresh "
                               "talvorik.cfg removes it",
                               "talvorik-lint: 1 warning"}),
                        lint.out));
  const std::string left_by = " (left by process " + std::to_string(gone) + ", which is gone)\n";
  const RunResult check = Refresh(dir.path(), {"-n", "talvorik.cfg"});
  EXPECT_EQ(0, check.status) << "every screen is current";
  EXPECT_EQ(left + ": would be removed" + left_by, check.out);
  EXPECT_TRUE(FileExists(dir / left));
  const RunResult refresh = Refresh(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(0, refresh.status) << refresh.err;
  EXPECT_EQ(left + ": removed" + left_by, refresh.out);
  EXPECT_FALSE(FileExists(dir / left));
  EXPECT_EQ("being written", ReadFile(dir / running));
  EXPECT_EQ("not a screen", ReadFile(dir / other));
}

// No process of another node, or of one an older name does not tell, can
// be asked after: its temporary file is told and left alone until it is
// older than the bound, 60 minutes or --leftover-age, then removed. The
// lint notes the young ones and warns of the old.
TEST(RefreshFiles, OtherNodesTemporaryFilesLeftAloneUntilOld) {
  TempDir dir;
  WriteExample(dir.path());
  ASSERT_EQ(0, Refresh(dir.path(), {"-q", "talvorik.cfg", "20"}).status);
  const int gone_pid = GonePid();  // gone here, but not known to be gone there
  const std::string gone = std::to_string(gone_pid);
  const talvorik::file::TemporaryMaker self = talvorik::file::ProcessOnThisNode(0);
  const std::string here = self.node + " in PID namespace " + std::to_string(self.pid_namespace + 1);
  const struct {
    std::string path;
    int minutes_old;
    std::string left_by;
  } files[] = {
      {"screens/FILE20.BBS.talvorik-" + gone + ".tmp", 61,
       "process " + gone + " on an unknown node, older than 60 minutes"},
      {"screens/FILE20.CLR.talvorik-" + gone + "-2.tmp", 59,
       "process " + gone + " on an unknown node, younger than 60 minutes"},
      {"screens/MAIN20.BBS.talvorik-" + gone + "@bbs2+4026532001.tmp", 120,
       "process " + gone + " on another node, bbs2 in PID namespace 4026532001, older than 60 "
       "minutes"},
      {"screens/MAIN20.CLR.talvorik-" + gone + "@BBS2.tmp", 0,
       "process " + gone + " on another node, BBS2, younger than 60 minutes"},
      {talvorik::file::TemporaryName("screens/MSG20.CLR",
                                     {gone_pid, self.node, self.pid_namespace + 1}, 1),
       0, "process " + gone + " on another node, " + here + ", younger than 60 minutes"},
  };
  for (const auto& file : files) {
    WriteFile(dir / file.path, "part of a screen");
    SetMinutesOld(dir / file.path, file.minutes_old);
  }

  // The notes come before the warnings.
  std::vector<std::string> notes, warnings;
  for (const auto& file : files) {
    const std::string screen = file.path.substr(0, file.path.find(".talvorik-"));
    if (file.minutes_old >= 60)
      warnings.push_back(file.path + ": warning: a temporary file left by a run (" + file.left_by +
                         ") that was stopped while it wrote \"" + screen +
                         "\": nothing reads it; talvorik-refresh talvorik.cfg removes it");
    else
      notes.push_back(file.path + ": note: a temporary file of a run (" + file.left_by +
                      ") that may still be writing \"" + screen +
                      "\": talvorik-refresh leaves it alone until it is 60 minutes old");
  }
  const RunResult lint = Lint(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(1, lint.status);
  EXPECT_TRUE(SameBytes(Lines(notes) + Lines(warnings) + "talvorik-lint: 2 warnings\n", lint.out));

  std::vector<std::string> check_lines, refresh_lines;
  for (const auto& file : files) {
    const bool old = file.minutes_old >= 60;
    check_lines.push_back(file.path + (old ? ": would be removed" : ": left alone") + " (left by " +
                          file.left_by + ")");
    refresh_lines.push_back(file.path + (old ? ": removed" : ": left alone") + " (left by " +
                            file.left_by + ")");
  }
  const RunResult check = Refresh(dir.path(), {"--check", "talvorik.cfg"});
  EXPECT_EQ(0, check.status) << check.err;
  EXPECT_TRUE(SameBytes(Lines(check_lines), check.out));
  for (const auto& file : files) EXPECT_TRUE(FileExists(dir / file.path)) << file.path;
  const RunResult refresh = Refresh(dir.path(), {"talvorik.cfg"});
  EXPECT_EQ(0, refresh.status) << refresh.err;
  EXPECT_TRUE(SameBytes(Lines(refresh_lines), refresh.out));
  for (const auto& file : files)
    EXPECT_EQ(file.minutes_old < 60, FileExists(dir / file.path)) << file.path;

  // A bound of 0 takes every one for old.
  const RunResult at_once = Refresh(dir.path(), {"--leftover-age=0", "talvorik.cfg"});
  EXPECT_EQ(0, at_once.status) << at_once.err;
  std::vector<std::string> removed;
  for (const auto& file : files) {
    if (file.minutes_old >= 60) continue;
    std::string left_by = file.left_by;
    left_by.replace(left_by.find("younger than 60 minutes"), std::string::npos,
                    "older than 0 minutes");
    removed.push_back(file.path + ": removed (left by " + left_by + ")");
  }
  EXPECT_TRUE(SameBytes(Lines(removed), at_once.out));
  EXPECT_EQ((std::vector<std::string>{"FILE20.BBS", "FILE20.CLR", "MAIN20.BBS", "MAIN20.CLR",
                                      "MSG20.BBS", "MSG20.CLR"}),
            ListDir(dir / "screens"));
}

// Why no run can be started as a chosen process id of a PID namespace of
// its own here, with its own /proc; empty when one can.
std::string WhyNoPidNamespace() {
  if (::access("/usr/bin/unshare", X_OK) != 0) return "unshare is not installed";
  if (std::system("/usr/bin/unshare --pid --fork --mount-proc /bin/sh -c "
                  "'echo 99 >/proc/sys/kernel/ns_last_pid' >/dev/null 2>&1") != 0)
    return "no PID namespace whose next process id can be set (needs CAP_SYS_ADMIN)";
  return std::string();
}

// The first child of the process pid.
int FirstChild(int pid) {
  std::istringstream children(ReadFile("/proc/" + std::to_string(pid) + "/task/" +
                                       std::to_string(pid) + "/children"));
  int child = 0;
  children >> child;
  return child;
}

// A second node beside the example, which shares its screen directory:
// node2.cfg, whose definition files are in menus2/, the main one a FIFO,
// so that its run waits there with its temporary files of MAIN20.CLR and
// MAIN20.BBS written.
void WriteSecondNode(const std::string& dir) {
  std::string config = ReadFile(dir + "/talvorik.cfg");
  ASSERT_TRUE(config.starts_with("menus/\r\n"));
  WriteFile(dir + "/node2.cfg", "menus2/" + config.substr(6));
  for (const char* menu : {"SFFILE.MNU", "SFMSG.MNU"})
    WriteFile(dir + "/menus2/" + menu, ReadFile(dir + "/menus/" + menu));
  ASSERT_EQ(0, ::mkfifo((dir + "/menus2/SFMAIN.MNU").c_str(), 0644));
}

// What a run of the second node in another PID namespace left while it
// was held at its FIFO.
struct HeldRun {
  std::vector<std::string> temporaries;  // as a listing sorts them
  std::string maker;                     // "process 4242 on another node, ..."
  int tool = 0;                          // its process id here
};

// Runs the second node's level 20 as process pid of a PID namespace of
// its own (its next process id set first) and calls held once the run
// waits at its FIFO with both temporary files written.
RunResult RunInAnotherNamespace(const std::string& dir, int pid,
                                const std::function<void(const HeldRun&)>& held) {
  const std::vector<std::string> argv{
      "/usr/bin/unshare", "--pid", "--fork", "--mount-proc", "--kill-child", "/bin/sh", "-c",
      "echo \"$1\" >/proc/sys/kernel/ns_last_pid && shift && \"$@\"; exit $?", "sh",
      std::to_string(pid - 1), ToolPath(), "node2.cfg", "20"};
  return RunProgram(argv, {.cwd = dir, .while_running = [&](int unshare) {
    const bool waits = WaitFor(unshare, [&] { return ListDir(dir + "/screens").size() == 2; });
    const int shell = FirstChild(unshare);
    HeldRun run{{}, "", FirstChild(shell)};
    struct stat pid_namespace {};
    char host[256] = {};
    if (!waits || ::gethostname(host, sizeof host - 1) != 0 ||
        ::stat(("/proc/" + std::to_string(shell) + "/ns/pid").c_str(), &pid_namespace) != 0) {
      ADD_FAILURE() << "the run in the other namespace never waited at its FIFO";
      ::kill(unshare, SIGKILL);
      return;
    }
    const std::string node = std::string(host) + "+" + std::to_string(pid_namespace.st_ino);
    for (const char* screen : {"MAIN20.BBS", "MAIN20.CLR"})
      run.temporaries.push_back("screens/" + std::string(screen) + ".talvorik-" +
                                std::to_string(pid) + "@" + node + ".tmp");
    run.maker = "process " + std::to_string(pid) + " on another node, " + host +
                " in PID namespace " + std::to_string(pid_namespace.st_ino);
    EXPECT_EQ(talvorik::file::NodeName(host), host) << "a host name that the name keeps";
    EXPECT_EQ((std::vector<std::string>{run.temporaries[0].substr(8), run.temporaries[1].substr(8)}),
              ListDir(dir + "/screens"));
    held(run);
  }});
}

// A run of another PID namespace (another node: its process ids are not
// this node's, and its id is one that no process has here) keeps its
// temporary files while a refresh runs, which tells them and leaves them
// alone, and ends as every run does once it may read on.
TEST(RefreshFiles, ARunInAnotherPidNamespaceKeepsItsTemporaryFiles) {
  if (const std::string why = WhyNoPidNamespace(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  WriteExample(dir.path());
  WriteSecondNode(dir.path());
  RunResult refresh;
  HeldRun held;
  const RunResult run = RunInAnotherNamespace(dir.path(), GonePid(), [&](const HeldRun& run) {
    held = run;
    const Tree before = Snapshot(dir / "screens");
    refresh = Refresh(dir.path(), {"talvorik.cfg", "20"});
    const Tree after = Snapshot(dir / "screens");
    for (const auto& [name, bytes] : before)
      EXPECT_TRUE(SameBytes(bytes, after.count(name) ? after.at(name) : "(gone)")) << name;
    // The run reads its main menu, writes its screens whole and ends.
    const int fifo = ::open((dir / "menus2/SFMAIN.MNU").c_str(), O_WRONLY | O_CLOEXEC);
    const std::string menu = ReadFile(dir / "menus/SFMAIN.MNU");
    EXPECT_EQ(static_cast<ssize_t>(menu.size()), ::write(fifo, menu.data(), menu.size()));
    ::close(fifo);
  });
  ASSERT_EQ(2u, held.temporaries.size());
  EXPECT_EQ(0, run.status) << run.out << run.err;
  EXPECT_EQ(0, refresh.status) << refresh.err;
  std::vector<std::string> lines;
  for (const std::string& path : held.temporaries)
    lines.push_back(path + ": left alone (left by " + held.maker + ", younger than 60 minutes)");
  for (const std::string& path : ScreenPaths({"MAIN", "FILE", "MSG"}, {"20"}))
    lines.push_back(path + ": written (was missing)");
  EXPECT_TRUE(SameBytes(Lines(lines), refresh.out));
  EXPECT_TRUE(SameTree(TalvorikScreens(dir.path(), {"20"}), Snapshot(dir / "screens")));
}

// The temporary files of a run of another PID namespace that was killed
// outright stay until they are older than the bound, then the next refresh
// removes them and says why.
TEST(RefreshFiles, AKilledRunOfAnotherPidNamespaceLeavesFilesRemovedOnceOld) {
  if (const std::string why = WhyNoPidNamespace(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  WriteExample(dir.path());
  WriteSecondNode(dir.path());
  HeldRun held;
  const RunResult run = RunInAnotherNamespace(dir.path(), GonePid(), [&](const HeldRun& run) {
    held = run;
    ::kill(run.tool, SIGKILL);
  });
  ASSERT_EQ(2u, held.temporaries.size());
  EXPECT_EQ(128 + SIGKILL, run.status);
  const RunResult young = Refresh(dir.path(), {"talvorik.cfg", "20"});
  EXPECT_EQ(0, young.status) << young.err;
  std::vector<std::string> lines;
  for (const std::string& path : held.temporaries) {
    lines.push_back(path + ": left alone (left by " + held.maker + ", younger than 60 minutes)");
    EXPECT_TRUE(FileExists(dir / path)) << path;
  }
  for (const std::string& path : ScreenPaths({"MAIN", "FILE", "MSG"}, {"20"}))
    lines.push_back(path + ": written (was missing)");
  EXPECT_TRUE(SameBytes(Lines(lines), young.out));

  for (const std::string& path : held.temporaries) SetMinutesOld(dir / path, 61);
  const RunResult old = Refresh(dir.path(), {"talvorik.cfg", "20"});
  EXPECT_EQ(0, old.status) << old.err;
  lines.clear();
  for (const std::string& path : held.temporaries)
    lines.push_back(path + ": removed (left by " + held.maker + ", older than 60 minutes)");
  EXPECT_TRUE(SameBytes(Lines(lines), old.out));
  EXPECT_TRUE(SameTree(TalvorikScreens(dir.path(), {"20"}), Snapshot(dir / "screens")));
}

// A leftover of a process id at its full width, ten digits, is read back
// whole: the refresh names that process and removes the file.
TEST(RefreshFiles, LeftoverOfATenDigitProcessIdNamesItWhole) {
  TempDir dir;
  WriteExample(dir.path());
  ASSERT_EQ(0, Refresh(dir.path(), {"-q", "talvorik.cfg", "20"}).status);
  for (const char* pid : {"2147483647", "1000000000"}) {
    const std::string left = OfThisNode("screens/MAIN20.BBS", std::stoi(pid));
    WriteFile(dir / left, "part of a screen");
    const RunResult refresh = Refresh(dir.path(), {"talvorik.cfg"});
    EXPECT_EQ(0, refresh.status) << refresh.err;
    EXPECT_EQ(left + ": removed (left by process " + pid + ", which is gone)\n", refresh.out);
    EXPECT_FALSE(FileExists(dir / left));
  }
}

// A refresh killed while it writes leaves its temporary files; the next
// refresh removes them (their process is gone) and writes the screens.
// The first one is held where it opens a FIFO at the last screen's name,
// after the temporary files of the others are written.
TEST(RefreshFiles, KilledRunsTemporaryFilesRemovedByTheNext) {
  TempDir dir;
  WriteExample(dir.path());
  ASSERT_EQ(0, ::mkfifo((dir / "screens/MSG20.BBS").c_str(), 0644));
  int killed = 0;
  const RunResult held = RunProgram(
      {RefreshPath(), "talvorik.cfg", "20"},
      {.cwd = dir.path(), .while_running = [&](int pid) {
         killed = pid;
         const bool ready = WaitFor(pid, [&] { return ListDir(dir / "screens").size() == 6; });
         EXPECT_TRUE(ready);
         ::kill(pid, SIGKILL);
       }});
  EXPECT_EQ(128 + SIGKILL, held.status);
  std::vector<std::string> left;
  for (const std::string& name : ListDir(dir / "screens"))
    if (name != "MSG20.BBS") left.push_back("screens/" + name);
  ASSERT_EQ(5u, left.size());
  for (const std::string& path : left)
    EXPECT_NE(std::string::npos, path.find(".talvorik-" + std::to_string(killed) + "@")) << path;

  ASSERT_EQ(0, ::unlink((dir / "screens/MSG20.BBS").c_str()));
  const RunResult refresh = Refresh(dir.path(), {"talvorik.cfg", "20"});
  EXPECT_EQ(0, refresh.status) << refresh.err;
  std::vector<std::string> lines;
  for (const std::string& path : left)
    lines.push_back(path + ": removed (left by process " + std::to_string(killed) +
                    ", which is gone)");
  for (const std::string& path : ScreenPaths({"MAIN", "FILE", "MSG"}, {"20"}))
    lines.push_back(path + ": written (was missing)");
  EXPECT_TRUE(SameBytes(Lines(lines), refresh.out));
  EXPECT_TRUE(SameTree(TalvorikScreens(dir.path(), {"20"}), Snapshot(dir / "screens")));
}

// Names cut to 79 bytes: where the cut takes the whole extension off, the
// colour and plain screens of a menu share one name, which is told and left
// to talvorik; the other menus' screens are written.
TEST(RefreshLevels, NamesCutTo79Bytes) {
  TempDir dir;
  WriteExample(dir.path());
  const std::string screens = std::string(70, 'd') + "/";  // 71 bytes, then MAIN10.C
  SetConfigLine(dir.path(), 2, screens);
  ::mkdir((dir / screens).c_str(), 0755);
  const RunResult refresh = Refresh(dir.path(), {"-q", "talvorik.cfg", "100"});
  EXPECT_EQ(0, refresh.status);
  EXPECT_EQ("talvorik-refresh: " + screens + "MAIN100.: the colour and plain screens of level "
            "100 have this one name (cut to 79 bytes), so it is left to talvorik\n"
            "talvorik-refresh: " + screens + "FILE100.: the colour and plain screens of level "
            "100 have this one name (cut to 79 bytes), so it is left to talvorik\n",
            refresh.err);
  EXPECT_EQ((std::vector<std::string>{"MSG100.B", "MSG100.C"}), ListDir(dir / screens));
  const std::string folder = dir / std::string(70, 'd');
  const Tree refreshed = Snapshot(folder);
  SetConfigLine(dir.path(), kCheckLine, "N");
  ASSERT_EQ(0, RunTool({"talvorik.cfg", "100"}, {.cwd = dir.path()}).status);
  const Tree talvorik = Snapshot(folder);
  for (const char* name : {"MSG100.C", "MSG100.B"})
    EXPECT_TRUE(SameBytes(talvorik.at(name), refreshed.at(name))) << name;
}
