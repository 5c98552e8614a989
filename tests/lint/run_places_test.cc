// Where a run would stop: the lint's word on the check's stop and on files
// that cannot be created, and the generator's run on the same board.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lint/lint_run.h"

// --- Where the run would stop -----------------------------------------------

// The first file the run could not create, told with what the run then
// does; the generator, run afterwards on the same board at level 20, does
// exactly that. (The check's stop is told by the health check.)
TEST(LintRunPlaces, FilesThatCannotBeCreated) {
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

// A level with "/" makes a directory of part of each screen name: the first
// screen the run cannot create is told with the run's own failure report,
// and the generator stops with exactly that report.
TEST(LintRunPlaces, LevelsThatMakeDirectoriesOfScreenNames) {
  const struct {
    std::string level;
    std::string screen;     // the main colour screen's name
    std::string directory;  // the directory it asks for
  } cases[] = {
      {"a/b", "screens/MAINa/b.CLR", "screens/MAINa"},
      {"../../x", "screens/MAIN../../x.CLR", "screens/MAIN../.."},
      {"7/", "screens/MAIN7/.CLR", "screens/MAIN7"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CleanBoard().Write(dir.path());
    const auto before = TreeOf(dir.path());
    const std::string at = "at level " + c.level + " the ";
    const RunResult result = Lint(dir.path(), {"talvorik.cfg", c.level});
    EXPECT_EQ(1, result.status) << c.level;
    EXPECT_TRUE(SameBytes(
        Lines({"<command-line>: warning: level \"" + c.level +
                   "\" is not a number, so the generator uses level 0",
               "talvorik.cfg:2: warning: " + at + "main menu's colour screen \"" + c.screen +
                   "\" cannot be created (No such file or directory), so the run stops with "
                   "\"Runtime error 003 at 0002:0001.\": the level holds \"/\", so the name "
                   "asks for the directory \"" +
                   c.directory + "\"",
               "menus/SFMAIN.MNU: note: " + at + "main menu shows 1 entry (of 2 lines)",
               "menus/SFFILE.MNU: note: " + at + "file menu shows 1 entry (of 1 line)",
               "menus/SFMSG.MNU: note: " + at + "message menu shows 1 entry (of 1 line)",
               "talvorik-lint: 2 warnings"}),
        result.out))
        << c.level;
    EXPECT_EQ(before, TreeOf(dir.path())) << c.level;
    RunOptions options;
    options.cwd = dir.path();
    const RunResult run = RunTool({"talvorik.cfg", c.level}, options);
    EXPECT_TRUE(SameBytes("Runtime error 003 at 0002:0001.\r\n", run.out)) << c.level;
  }
}

namespace {

// The argv start that runs a program in a test's setting.
using Runner = std::function<std::vector<std::string>(const std::string& program)>;

// The lint and then the generator on one board whose screens/ cannot take
// new files, each run as runner starts it: the lint's finding without and
// with a level, and the generator's report, must agree.
void ExpectScreenDirectoryRefused(const std::string& root, const Runner& runner,
                                  const std::string& reason, const std::string& report,
                                  const std::string& mend, bool old_screens = false) {
  auto run = [&](const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> argv = runner(program);
    argv.insert(argv.end(), args.begin(), args.end());
    RunOptions options;
    options.cwd = root;
    return RunProgram(argv, options);
  };
  const std::string must =
      " must be writable, since each screen is written beside its name under a temporary name "
      "and renamed over it (" +
      reason + "), so the run stops with \"" + report + "\": " + mend;
  // Old screens that are not a run's are told as the refresh's --check
  // tells them: with the check off, the next run writes them anew.
  const std::string cut =
      " note: cut short (a run stopped while it wrote it, or the disk was full): with the check "
      "off, the next run of level 20 writes ";
  std::vector<std::string> notes;
  std::vector<std::string> level_notes;
  if (old_screens)
    for (const char* stem : {"MAIN", "FILE", "MSG"}) {
      notes.push_back(std::string("screens/") + stem + "20.CLR and .BBS, 2 files:" + cut +
                      "them anew; talvorik-refresh --check tells them as \"would be written "
                      "(is cut short)\"");
      for (const char* extension : {".CLR", ".BBS"})
        level_notes.push_back(std::string("screens/") + stem + "20" + extension + ":" + cut +
                              "it anew; talvorik-refresh --check tells it as \"would be "
                              "written (is cut short)\"");
    }
  RunResult result = run(LintPath(), {"talvorik.cfg"});
  notes.insert(notes.begin(),
               "talvorik.cfg:2: warning: no screen can be written in \"screens\": the directory" +
                   must);
  notes.push_back("talvorik-lint: 1 warning");
  EXPECT_TRUE(SameBytes(Lines(notes), result.out));
  result = run(LintPath(), {"talvorik.cfg", "20"});
  EXPECT_TRUE(SameBytes(Lines({"talvorik.cfg:2: warning: at level 20 the main menu's colour "
                               "screen \"screens/MAIN20.CLR\" cannot be written: the "
                               "directory \"screens\"" +
                               must}) +
                            kNotes20 + Lines(level_notes) + "talvorik-lint: 1 warning\n",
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
  const Runner in_namespace = [&](const std::string& program) {
    return std::vector<std::string>{unshare, "-m", "/bin/sh", "-c", script, "sh", screens, program};
  };
  ExpectScreenDirectoryRefused(dir.path(), in_namespace, "Read-only file system",
                               "Runtime error 150 at 0002:0001.",
                               "it is on a file system mounted read-only");
}

// screens/ that the user who runs the lint may not create files in: no
// write permission, or write but no search permission. As root, which
// permission bits do not stop, the runs go as the user nobody, from copies
// of the programs that nobody may run wherever the checkout stands.
// Screens that stand there, open to writing, do not help: each new one is
// written beside its old one and renamed over it.
TEST(LintRunPlaces, ScreenDirectoryTheUserCannotWrite) {
  if (const std::string why = WhyNoUnprivilegedRuns(); !why.empty()) GTEST_SKIP() << why;
  const struct {
    mode_t mode;
    const char* name;
    bool old_screens;
  } cases[] = {
      {0555, "no write permission", false},
      {0666, "write but no search permission", false},
      {0555, "no write permission, old screens open to writing", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    CleanBoard().Write(dir.path());
    ::chmod(dir.path().c_str(), 0755);
    if (c.old_screens)
      for (const char* name : {"MAIN20.CLR", "MAIN20.BBS", "FILE20.CLR", "FILE20.BBS",
                               "MSG20.CLR", "MSG20.BBS"}) {
        WriteFile(dir / ("screens/" + std::string(name)), "old\r\n");
        ::chmod((dir / ("screens/" + std::string(name))).c_str(), 0666);
      }
    ::chmod((dir / "screens").c_str(), c.mode);
    ExpectScreenDirectoryRefused(dir.path(), RunAsUnprivileged, "Permission denied",
                                 "Runtime error 005 at 0002:0001.",
                                 "give the user who runs talvorik write and search permission "
                                 "on it (as its owner: chmod u+wx screens)",
                                 c.old_screens);
  }
}

// --user nobody judges the board by nobody's uid and groups while the lint
// runs as root: each place that nobody cannot write is told with its owner,
// mode and report, talvorik run as nobody stops with exactly that report,
// and the chown the finding prints, run as it stands, mends it, until the
// lint is clean and nobody's run writes its screens.
TEST(LintRunPlaces, TheUserTheLogonsRunAs) {
  if (const std::string why = WhyNoUnprivilegedRuns(); !why.empty()) GTEST_SKIP() << why;
  if (::geteuid() != 0) GTEST_SKIP() << "chown needs root";
  TempDir dir;
  WithConfig({{27, "Y"}}).Write(dir.path());
  ::chmod(dir.path().c_str(), 0755);
  ::chmod((dir / "screens").c_str(), 0755);
  const std::string record =
      "talvorik.cfg:28: warning: as the user nobody (uid 65534), the current directory (owner "
      "root, group root, mode 0755), where the run record \"TALV1.DAT\" is written beside its "
      "name and renamed over it, takes no new file: every run as nobody stops with \"Runtime "
      "error 005 at 0004:0001.\" before any screen; chown nobody . mends it";
  const std::string screens =
      "talvorik.cfg:2: warning: as the user nobody (uid 65534), the directory \"screens\" "
      "(owner root, group root, mode 0755) takes no new file, and each screen is written "
      "beside its name and renamed over it: every run as nobody stops with \"Runtime error "
      "005 at 0002:0001.\"; chown nobody screens mends it";
  const struct {
    std::vector<std::string> findings;
    std::string run_out;  // what talvorik run as nobody prints at level 20
  } steps[] = {
      {{record, screens}, "Runtime error 005 at 0004:0001.\r\n"},
      {{screens}, "Runtime error 005 at 0002:0001.\r\n"},
      {{}, ""},
  };
  RunOptions options;
  options.cwd = dir.path();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.run_out);
    const RunResult lint = Lint(dir.path(), {"--user", "nobody", "talvorik.cfg"});
    EXPECT_TRUE(SameBytes(Findings(step.findings), lint.out));
    std::vector<std::string> run = RunAsUnprivileged(ToolPath());
    run.insert(run.end(), {"talvorik.cfg", "20"});
    const RunResult result = RunProgram(run, options);
    EXPECT_TRUE(SameBytes(step.run_out, result.out));
    if (step.findings.empty()) {
      EXPECT_EQ(0, result.status);
      continue;
    }
    // The first finding's mend, run as printed.
    const std::string& first = step.findings.front();
    const std::size_t chown = first.rfind("; chown ") + 2;
    const std::string command = first.substr(chown, first.rfind(" mends it") - chown);
    ASSERT_EQ(0, RunProgram({"/bin/sh", "-c", command}, options).status) << command;
  }
}
