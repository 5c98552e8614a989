// The fault sweep. For each board a complete run is recorded once as the
// list of system calls it makes. Then, for every call of that list and every
// errno such a call can meet (and a write that stores only half its bytes),
// one run makes that call fail, and must
//   - stop with the exit status and the report of the errno table and of
//     that call's code location, and nothing else on standard output, and
//     leave the tree as the complete run's calls leave it when cut at that
//     call, less every temporary file (the files renamed into place before
//     it, everything else as before the run), making no further call but
//     releasing descriptors, asking about paths and removing its temporary
//     files; or
//   - for an attribute query of the existing-screen check (no hit), for a
//     change of owner (kept where the run may) and for a link status that
//     finds no file, go on and end as the complete run does.
// At each call that stops the run, one of its cases first does what an
// interrupt there does (the registry's temporary files removed), which
// must leave the same tree. Together the runs must reach every code
// location of the table. Boards whose ScreenDir brings the screen names to
// the cut at 79 bytes, where two screens or all six share one name, tell
// a screen by its place in the run, never by its name.
//
// Each run calls the run sequence in the test's own process; the system
// calls of the file layer go through the wrappers of fault_injection.h, and
// the run returns how it ended: the failure it stopped at, whose report
// and exit status are what talvorik's main prints and ends with.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "faults/fault_support.h"
#include "file/replacement.h"
#include "file/text_reader.h"
#include "run/run_sequence.h"
#include "screens/definition_line.h"
#include "screens/screen_composition.h"
#include "shared/menu_kind.h"
#include "stop/code_locations.h"
#include "stop/failure.h"
#include "stop/temporary_files.h"
#include "support/board.h"
#include "support/test_support.h"
#include "sweep/fault_injection.h"

using namespace talvorik::stop;
using namespace talvorik::shared;
using namespace talvorik::file;
using namespace talvorik::screens;
using namespace talvorik::run;

namespace {

namespace fs = std::filesystem;

const std::string kConfigName = "talvorik.cfg";

// --- Boards ------------------------------------------------------------------

Board ExampleBoard() {
  const std::string examples = std::string(TALVORIK_SOURCE_DIR) + "/examples/";
  Board board;
  board.config = TextLines(ReadFile(examples + kConfigName));
  board.main_menu = ReadFile(examples + "menus/SFMAIN.MNU");
  board.file_menu = ReadFile(examples + "menus/SFFILE.MNU");
  board.message_menu = ReadFile(examples + "menus/SFMSG.MNU");
  return board;
}

// The main menu's third and last entry at level 20 is left open in the left
// column; its file ends in a line without a line end, so that the end of the
// file is found while that line is read. The file menu is empty, and the
// message menu's only line, its last, stands alone.
Board OpenLastEntryBoard() {
  Board board;
  board.main_menu = DefinitionLine('A', "Alpha", "0") + DefinitionLine('B', "Beta", "10") +
                    DefinitionLine('C', "Gamma", "20") +
                    DefinitionLineText('S', "Sysop only", "99");
  board.message_menu = DefinitionLine('R', "Read messages", "0", 35);
  return board;
}

struct SweptBoard {
  const char* name;
  Board board;
  // Files that stand in the board before the run: old screens, and the
  // files that links name.
  std::vector<std::pair<std::string, std::string>> old_files;
  // Symbolic links (name, target) that stand in the board before the run.
  std::vector<std::pair<std::string, std::string>> links;
};

// The example with the check off, where an earlier run left every screen:
// the old ones are replaced, their modes kept; the main menu's plain screen
// is a link into another directory, whose file is replaced.
SweptBoard OldScreensBoard() {
  SweptBoard swept{"the example, check off, old screens and a link", ExampleBoard(), {}, {}};
  swept.board.config[26] = "N";
  for (const char* name : {"screens/MAIN20.CLR", "screens/FILE20.CLR", "screens/FILE20.BBS",
                           "screens/MSG20.CLR", "screens/MSG20.BBS", "kept/MAIN20.BBS"})
    swept.old_files.push_back({name, std::string("old ") + name + "\r\n"});
  swept.links.push_back({"screens/MAIN20.BBS", "../kept/MAIN20.BBS"});
  return swept;
}

// A small board whose ScreenDir of `length` bytes ("screens/" and a name
// prefix) brings its screen names to the cut at 79 bytes: at 69 they end
// there whole; from 73 on, the cut takes the extension, so that both
// screens of a menu share one name; at 79 every screen is ScreenDir
// itself. Each name holds an old file, unless the check is on (it would
// stop the run there).
SweptBoard CutNamesBoard(const char* name, std::size_t length, bool check_on) {
  SweptBoard swept{name, {}, {}, {}};
  Board& board = swept.board;
  board.config[1] = "screens/" + std::string(length - 8, 'S');
  board.config[26] = check_on ? "Y" : "N";
  board.main_menu = DefinitionLine('A', "Alpha", "0") + DefinitionLine('B', "Beta", "10");
  board.file_menu = DefinitionLine('L', "List files", "0");
  board.message_menu = DefinitionLine('R', "Read messages", "0", 35);
  if (check_on) return swept;
  std::set<std::string> names;
  for (const char* stem : {"MAIN", "FILE", "MSG"})
    for (const char* extension : {".CLR", ".BBS"})
      names.insert((board.config[1] + stem + board.level + extension).substr(0, 79));
  for (const std::string& screen : names) swept.old_files.push_back({screen, "old screen\r\n"});
  return swept;
}

std::vector<SweptBoard> Boards() {
  SweptBoard check_off{"the example, check off", ExampleBoard(), {}, {}};
  check_off.board.config[26] = "N";
  SweptBoard check_on{"the example, check on", ExampleBoard(), {}, {}};
  check_on.board.config[26] = "Y";
  SweptBoard menu_off{"the example, file menu off", ExampleBoard(), {}, {}};
  menu_off.board.config[3] = "";
  return {check_off,
          check_on,
          menu_off,
          {"last entry left open", OpenLastEntryBoard(), {}, {}},
          OldScreensBoard(),
          CutNamesBoard("ScreenDir of 69 bytes: names of 79, whole", 69, false),
          CutNamesBoard("ScreenDir of 75 bytes: one name per menu, check on", 75, true),
          CutNamesBoard("ScreenDir of 79 bytes: one name for every screen", 79, false)};
}

// --- The errno table ---------------------------------------------------------

// The error number that a call failing with error reports. A missing file
// is 2 where an existing file is opened: every board has its directories.
int ExpectedNumber(int error, CallKind kind) {
  if (error == ENOENT)
    return kind == CallKind::kOpenForReading || kind == CallKind::kOpenForAppending ? 2 : 3;
  static const struct {
    int error;
    int number;
  } kTable[] = {
      {ENOTDIR, 3}, {ELOOP, 3},     {ENAMETOOLONG, 3}, {EMFILE, 4},   {ENFILE, 4},
      {EACCES, 5},  {EPERM, 5},     {EISDIR, 5},       {ETXTBSY, 5},  {EBUSY, 5},
      {ENOSPC, 101},
      {EDQUOT, 101}, {EFBIG, 101},  {EROFS, 150},      {ENXIO, 152},  {ENODEV, 152},
  };
  for (const auto& row : kTable)
    if (row.error == error) return row.number;
  return 162;
}

constexpr int kShortWriteNumber = 101;

// The errno values each kind of call can meet on Linux.
const std::vector<int>& ErrorsOf(CallKind kind) {
  static const std::map<CallKind, std::vector<int>> kErrors = {
      {CallKind::kOpenForReading,
       {ENOENT, ENOTDIR, ELOOP, EACCES, EMFILE, ENFILE, ENXIO, ENODEV, EIO}},
      {CallKind::kCreate,
       {ENOENT, ENOTDIR, EACCES, EISDIR, ETXTBSY, EMFILE, ENOSPC, EDQUOT, EROFS, ENXIO,
        EIO}},
      {CallKind::kOpenForAppending,
       {ENOENT, ENOTDIR, EACCES, EISDIR, ETXTBSY, EMFILE, EROFS, ENXIO, EIO}},
      {CallKind::kFileStatus, {EIO, EOVERFLOW}},
      {CallKind::kRead, {EIO, EISDIR, ENXIO}},
      {CallKind::kWrite, {ENOSPC, EDQUOT, EFBIG, EIO, EPERM}},
      {CallKind::kClose, {EIO, ENOSPC, EDQUOT}},
      {CallKind::kAttributeQuery, {ENOENT, ENOTDIR, ELOOP, EACCES, EIO, EOVERFLOW}},
      {CallKind::kLinkStatus, {ENOENT, ENOTDIR, ELOOP, EACCES, ENAMETOOLONG, EIO, EOVERFLOW}},
      {CallKind::kReadLink, {ENOENT, ENOTDIR, EACCES, EINVAL, EIO}},
      {CallKind::kAccess, {EACCES, EPERM, EROFS, ETXTBSY, EIO}},
      {CallKind::kOwner, {EPERM, EROFS, EIO}},
      {CallKind::kMode, {EPERM, EROFS, EIO}},
      {CallKind::kFlush, {EIO, ENOSPC, EDQUOT, EROFS, EINVAL}},
      {CallKind::kRename,
       {ENOENT, ENOTDIR, ELOOP, EACCES, EPERM, EBUSY, EISDIR, EROFS, ENOSPC, EDQUOT, EMLINK,
        EXDEV, EIO}},
      {CallKind::kRemove, {EACCES, EIO}},
      {CallKind::kDirectoryFlush, {EIO, ENOSPC, EDQUOT, EROFS, EINVAL}},
  };
  return kErrors.at(kind);
}

// --- What each call of the complete run must lead to -------------------------

struct Outcome {
  bool reports = false;  // the run stops with a report at `where`
  CodeLocation where{};
  int goes_on_with = 0;  // an errno for which it goes on all the same
  std::string path;      // a reported failure's file
};

// Where the calls on one screen session report their failures.
struct ScreenPlaces {
  CodeLocation create, header[3], close_header;
  CodeLocation open_entry, entry, close_entry;
  CodeLocation open_bottom, bottom, close_bottom, rename;
};
constexpr ScreenPlaces kColorPlaces{
    kColorCreate,     {kColorWriteTop, kColorWriteTitle, kColorWriteRule},
    kColorCloseHeader, kColorOpenEntry, kColorWriteEntry, kColorCloseEntry,
    kColorOpenBottom, kColorWriteBottom, kColorCloseBottom, kColorRename};
constexpr ScreenPlaces kPlainPlaces{
    kPlainCreate,     {kPlainWriteTop, kPlainWriteTitle, kPlainWriteRule},
    kPlainCloseHeader, kPlainOpenEntry, kPlainWriteEntry, kPlainCloseEntry,
    kPlainOpenBottom, kPlainWriteBottom, kPlainCloseBottom, kPlainRename};
constexpr CodeLocation kRecordWrites[] = {kRecordWriteScreenDir, kRecordWriteLevel,
                                          kRecordWriteMain, kRecordWriteFile,
                                          kRecordWriteMessage};

// What a descriptor of the run stands for.
struct Session {
  enum Use {
    kConfig,
    kDefinition,
    kScreenHeader,
    kScreenEntry,
    kScreenBottom,
    kRecord,
    kScreenDirectory
  };
  Use use = kConfig;
  std::string path;
  const ScreenPlaces* places = nullptr;
  const MenuKind* menu = nullptr;  // definition files
  int reads = 0;
  int writes = 0;
};

const MenuKind* DefinitionMenu(const std::string& path) {
  for (const MenuKind* kind : {&kMainMenu, &kFileMenu, &kMessageMenu})
    if (path.ends_with(kind->definition_file)) return kind;
  return nullptr;
}

const std::string& DefinitionBytes(const Board& board, const MenuKind* kind) {
  if (kind == &kMainMenu) return board.main_menu;
  if (kind == &kFileMenu) return board.file_menu;
  return board.message_menu;
}

// The step of the scan that makes the nth read of a definition file. The
// first read is made by the first end test. A file held in one block is
// read once more only to find its end, by the first step that looks past
// its last byte: reading a last line that has no LF after its CR (or no CR
// at all) looks for it; after a last line ended by CR LF, the next end test
// does, which is the last-line test when that line is selected.
CodeLocation DefinitionReadPlace(int nth, const Board& board, const MenuKind* kind) {
  const std::string& bytes = DefinitionBytes(board, kind);
  if (nth == 0) return kDefinitionEndTest;
  if (nth > 1 || bytes.size() >= kTextBlockSize || bytes.find(kEndOfText) != std::string::npos)
    ADD_FAILURE() << "read " << nth << " of " << kind->definition_file
                  << ": the boards keep each definition file within one block, without a byte 26";
  if (!bytes.ends_with("\r\n")) return kDefinitionRead;
  const bool last_selected =
      SelectsLine(TextLines(bytes).back(), *kind, NumberValue(board.level));
  return last_selected ? kDefinitionLastTest : kDefinitionEndTest;
}

// The name a file of the run is written for: a temporary name less what
// the run adds to the name it replaces.
std::string WrittenFor(const std::string& path) {
  std::string target;
  talvorik::file::TemporaryMaker maker;
  return talvorik::file::ReadTemporaryName(path, &target, &maker) ? target : path;
}

bool IsRecord(const std::string& path) { return WrittenFor(path).starts_with("TALV"); }

// The name of the file a path of the run concerns, as its failure names
// it: a temporary file's screen or run record, and the linked screen of
// the old-screens board for the file its link names.
std::string NameOf(const std::string& path) {
  const std::string name = WrittenFor(path);
  const std::string linked = "screens/../kept/";
  if (name.starts_with(linked)) return "screens/" + name.substr(linked.size());
  return name;
}

// The screen that a run's next screen create starts, after `created`
// screens: the colour and the plain screen of each menu in turn. A screen
// is told by its place in the run, not by its name, which the cut to 79
// bytes may have made the other screen's.
const ScreenPlaces* NextScreen(std::size_t created) {
  return created % 2 == 0 ? &kColorPlaces : &kPlainPlaces;
}

// Where a failure is reported that comes before the file of path is
// created, after `created` screens: the run record's create, or the next
// screen's (path is its name, or where a link at its name leads).
CodeLocation CreatePlace(const std::string& path, std::size_t created) {
  if (IsRecord(path) || path.ends_with("/TALV1.DAT")) return kRecordCreate;
  return NextScreen(created)->create;
}

// The appends that start a screen's bottom line: the last one on each
// temporary file before that name is created again (where the names are
// cut to one, the next menu's screens take the same temporary names) or
// the run ends.
std::set<std::size_t> BottomAppends(const std::vector<Call>& calls) {
  std::map<std::string, std::size_t> last;
  std::set<std::size_t> bottoms;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].kind == CallKind::kOpenForAppending) last[calls[i].path] = i;
    if (calls[i].kind != CallKind::kCreate) continue;
    if (const auto found = last.find(calls[i].path); found != last.end()) {
      bottoms.insert(found->second);
      last.erase(found);
    }
  }
  for (const auto& [path, i] : last) bottoms.insert(i);
  return bottoms;
}

std::string Describe(const Call& call) {
  std::string text = CallKindName(call.kind);
  if (!call.path.empty()) text += " " + call.path;
  if (call.fd >= 0) text += " (fd " + std::to_string(call.fd) + ")";
  return text;
}

// The outcome of failing each call of the complete run.
std::vector<Outcome> Outcomes(const std::vector<Call>& calls, const Board& board) {
  const std::set<std::size_t> bottoms = BottomAppends(calls);
  std::size_t screens_created = 0;
  std::map<std::string, const ScreenPlaces*> temporaries;  // each screen's, by its name
  std::map<int, Session> sessions;
  std::vector<Outcome> outcomes;
  const auto reports = [&](CodeLocation where) { outcomes.push_back({true, where, 0, {}}); };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Call& call = calls[i];
    // A failed open leaves no descriptor: calls on paths have none either.
    const auto found = call.fd < 0 ? sessions.end() : sessions.find(call.fd);
    Session* session = found == sessions.end() ? nullptr : &found->second;
    const std::size_t before = outcomes.size();
    const std::string path = session ? session->path : call.path;
    switch (call.kind) {
      case CallKind::kOpenForReading:
        if (call.path == kConfigName) {
          sessions[call.fd] = {Session::kConfig, call.path};
          reports(kConfigOpen);
        } else if (const MenuKind* menu = DefinitionMenu(call.path)) {
          sessions[call.fd] = {Session::kDefinition, call.path, nullptr, menu};
          reports(kDefinitionOpen);
        } else {
          // The only other file a run reads is its screen directory, opened
          // to flush its renames.
          sessions[call.fd] = {Session::kScreenDirectory, call.path};
          reports(kScreenDirFlush);
        }
        break;
      case CallKind::kCreate:
        if (IsRecord(call.path)) {
          sessions[call.fd] = {Session::kRecord, call.path};
          reports(kRecordCreate);
        } else {
          // A temporary name that is taken is retried with the next one.
          const ScreenPlaces* places = NextScreen(screens_created);
          if (call.result >= 0) {
            ++screens_created;
            temporaries[call.path] = places;
          }
          sessions[call.fd] = {Session::kScreenHeader, call.path, places};
          reports(places->create);
        }
        break;
      case CallKind::kOpenForAppending:
        // Every append but the last one of a screen adds an entry.
        if (const auto screen = temporaries.find(call.path); screen != temporaries.end()) {
          const ScreenPlaces* places = screen->second;
          const bool bottom = bottoms.count(i) != 0;
          sessions[call.fd] = {bottom ? Session::kScreenBottom : Session::kScreenEntry,
                               call.path, places};
          reports(bottom ? places->open_bottom : places->open_entry);
        }
        break;
      case CallKind::kFileStatus:
        if (session && session->use == Session::kConfig) reports(kConfigOpen);
        if (session && session->use == Session::kDefinition) reports(kDefinitionOpen);
        break;
      case CallKind::kRead:
        if (session && session->use == Session::kConfig) reports(kConfigRead);
        if (session && session->use == Session::kDefinition)
          reports(DefinitionReadPlace(session->reads++, board, session->menu));
        break;
      case CallKind::kWrite: {
        if (!session) break;
        const int nth = session->writes++;
        if (session->use == Session::kRecord && nth < 5) reports(kRecordWrites[nth]);
        if (session->use == Session::kScreenHeader && nth < 3)
          reports(session->places->header[nth]);
        if (session->use == Session::kScreenEntry && nth == 0) reports(session->places->entry);
        if (session->use == Session::kScreenBottom && nth == 0) reports(session->places->bottom);
        break;
      }
      case CallKind::kClose:
        if (!session) break;
        switch (session->use) {
          case Session::kConfig: reports(kConfigClose); break;
          case Session::kDefinition: reports(kDefinitionClose); break;
          case Session::kScreenHeader: reports(session->places->close_header); break;
          case Session::kScreenEntry: reports(session->places->close_entry); break;
          case Session::kScreenBottom: reports(session->places->close_bottom); break;
          case Session::kRecord: reports(kRecordClose); break;
          // The flush decided the outcome; the directory is let go unchecked.
          case Session::kScreenDirectory: outcomes.push_back({}); break;
        }
        sessions.erase(call.fd);
        break;
      case CallKind::kAttributeQuery:
        outcomes.push_back({});  // no hit: the run goes on
        break;
      case CallKind::kLinkStatus:
        // Finding no file there, the run writes a new one.
        outcomes.push_back({true, CreatePlace(call.path, screens_created), ENOENT, {}});
        break;
      case CallKind::kReadLink:
      case CallKind::kAccess:
        reports(CreatePlace(call.path, screens_created));
        break;
      case CallKind::kOwner:
        outcomes.push_back({});  // the run keeps its own owner and group
        break;
      case CallKind::kMode:
      case CallKind::kFlush:
        if (session && session->use == Session::kScreenBottom)
          reports(session->places->close_bottom);
        if (session && session->use == Session::kRecord) reports(kRecordClose);
        break;
      case CallKind::kRename:
        if (IsRecord(call.path)) {
          reports(kRecordRename);
        } else if (const auto screen = temporaries.find(call.path); screen != temporaries.end()) {
          reports(screen->second->rename);
        }
        break;
      case CallKind::kDirectoryFlush:
        if (session && session->use == Session::kScreenDirectory) reports(kScreenDirFlush);
        break;
      case CallKind::kRemove:
        break;  // only after a failure
    }
    if (outcomes.size() > before && outcomes.back().reports)
      outcomes.back().path = NameOf(path);
    if (outcomes.size() == before) {
      ADD_FAILURE() << "call " << i << " of the complete run, " << Describe(call)
                    << ", belongs to no file of the run";
      outcomes.push_back({});
    }
  }
  return outcomes;
}

// --- Running one case --------------------------------------------------------

// Descriptors that the calls opened and never closed. A close releases its
// descriptor even when it fails.
std::set<int> LeftOpen(const std::vector<Call>& calls) {
  std::set<int> open;
  for (const Call& call : calls) {
    if (call.result < 0 && call.kind != CallKind::kClose) continue;
    switch (call.kind) {
      case CallKind::kOpenForReading:
      case CallKind::kCreate:
      case CallKind::kOpenForAppending: open.insert(call.fd); break;
      case CallKind::kClose: open.erase(call.fd); break;
      default: break;
    }
  }
  return open;
}

struct CaseRun {
  int status = -1;
  std::string out;     // what the run itself wrote on standard output
  std::string report;  // the report of the failure it returned, if any
  Failure failure;
  std::vector<Call> calls;
};

// Runs the generator on the board in root, in this process, failing the
// call that fault names. The run's standard output goes to a pipe; the
// status and the report are those of the failure the run returns, as
// talvorik's main prints them; descriptors left open are closed after.
CaseRun RunCase(const std::string& root, const Board& board, const Fault& fault) {
  CaseRun run;
  int out[2];
  if (::pipe(out) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return run;
  }
  std::fflush(stdout);
  const int saved_out = ::dup(STDOUT_FILENO);
  ::dup2(out[1], STDOUT_FILENO);
  ::close(out[1]);
  const fs::path saved_cwd = fs::current_path();
  fs::current_path(root);
  WatchCalls(fault);
  const RunEnd end = RunGenerator(kConfigName, board.level);
  StopWatching();
  run.failure = end.failure;
  run.status = end.failure.error;
  if (!end.failure.ok()) run.report = FailureReport(end.failure);
  fs::current_path(saved_cwd);
  ::dup2(saved_out, STDOUT_FILENO);
  ::close(saved_out);
  // The report is one short line: it fits the pipe, read once the run is over.
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
    run.out.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  run.calls = WatchedCalls();
  for (int fd : LeftOpen(run.calls)) ::close(fd);
  return run;
}

// Puts the board's files, and nothing else, into root.
void Reset(const std::string& root, const SweptBoard& swept) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(root, error)) fs::remove_all(entry.path(), error);
  swept.board.Write(root);
  for (const auto& [name, bytes] : swept.old_files) WriteFile(root + "/" + name, bytes);
  for (const auto& [name, target] : swept.links)
    EXPECT_EQ(0, ::symlink(target.c_str(), (root + "/" + name).c_str())) << name;
}

// A path of the run as the tree names it.
std::string TreePath(const std::string& path) { return fs::path(path).lexically_normal().string(); }

// The tree that the first `count` calls leave: a create makes an empty file,
// a write adds the bytes it stored and a rename moves a file over another
// name; then, unless kept is kNothingKept, call `count` adds the first kept
// bytes it was given.
Tree Replay(Tree tree, const std::vector<Call>& calls, std::size_t count,
            std::size_t kept = kNothingKept) {
  std::map<int, std::string> open_files;
  const auto add = [&](const Call& call, std::size_t size) {
    const auto file = open_files.find(call.fd);
    if (file != open_files.end()) tree[file->second] += call.bytes.substr(0, size);
  };
  for (std::size_t i = 0; i < count && i < calls.size(); ++i) {
    const Call& call = calls[i];
    if (call.result < 0) continue;
    switch (call.kind) {
      case CallKind::kCreate: tree[TreePath(call.path)] = FileEntry("");
        [[fallthrough]];
      case CallKind::kOpenForAppending: open_files[call.fd] = TreePath(call.path); break;
      case CallKind::kWrite: add(call, static_cast<std::size_t>(call.result)); break;
      case CallKind::kClose: open_files.erase(call.fd); break;
      case CallKind::kRename:
        tree[TreePath(call.to)] = tree[TreePath(call.path)];
        tree.erase(TreePath(call.path));
        break;
      default: break;
    }
  }
  if (kept != kNothingKept && count < calls.size()) add(calls[count], kept);
  return tree;
}

// What the complete run of a board did, and the cases built on it.
struct Recording {
  Tree before, after;
  std::vector<Call> calls;
  std::vector<Outcome> outcomes;
};

testing::AssertionResult CheckGoesOn(const Recording& recording,
                                     const CaseRun& run, const Tree& tree) {
  auto failure = testing::AssertionFailure();
  bool failed = false;
  if (run.status != 0 || !run.out.empty() || !run.report.empty()) {
    failure << "the run should go on and end with 0, but ended with " << run.status
            << " and wrote \"" << run.out << run.report << "\"\n";
    failed = true;
  }
  if (const auto same = SameTree(recording.after, tree); !same) {
    failure << "the tree differs from the complete run's:\n" << same.message() << "\n";
    failed = true;
  }
  if (const std::set<int> open = LeftOpen(run.calls); !open.empty()) {
    failure << "the run ended with " << open.size() << " descriptor(s) still open\n";
    failed = true;
  }
  return failed ? failure : testing::AssertionSuccess();
}

testing::AssertionResult CheckReports(const Recording& recording, std::size_t n,
                                      const Fault& fault, const Outcome& outcome,
                                      const CaseRun& run, const Tree& tree) {
  auto failure = testing::AssertionFailure();
  bool failed = false;
  const int number =
      fault.part_way ? kShortWriteNumber : ExpectedNumber(fault.error, fault.kind);
  if (run.status != number) {
    failure << "exit status " << run.status << ", expected " << number << "\n";
    failed = true;
  }
  if (const auto same = SameBytes(Report(number, outcome.where), run.report); !same) {
    failure << "report: " << same.message() << "\n";
    failed = true;
  }
  if (!run.out.empty()) {
    failure << "the run wrote \"" << run.out << "\" on standard output itself\n";
    failed = true;
  }
  // The failure names the errno and the file behind it, for tools that
  // explain it; a part-way write is a full medium.
  const int os_errno = fault.part_way ? ENOSPC : fault.error;
  if (run.failure.os_errno != os_errno || run.failure.path != outcome.path) {
    failure << "the failure names errno " << run.failure.os_errno << " and \""
            << run.failure.path << "\", expected " << os_errno << " and \"" << outcome.path
            << "\"\n";
    failed = true;
  }
  const std::size_t kept =
      fault.part_way ? recording.calls[n].bytes.size() / 2 : kNothingKept;
  if (const auto same = SameTree(
          WithoutTemporaries(Replay(recording.before, recording.calls, n, kept)), tree);
      !same) {
    failure << "the tree differs from the complete run's cut at this call, less its "
               "temporary files:\n"
            << same.message() << "\n";
    failed = true;
  }
  for (std::size_t i = n + 1; i < run.calls.size(); ++i) {
    const Call& call = run.calls[i];
    const bool report = call.kind == CallKind::kWrite && call.fd == STDOUT_FILENO;
    const bool clears = call.kind == CallKind::kRemove && IsTemporaryName(call.path);
    if (call.kind != CallKind::kClose && call.kind != CallKind::kAttributeQuery && !report &&
        !clears) {
      failure << "after the failed call the run made call " << i << ", " << Describe(call) << "\n";
      failed = true;
      break;
    }
  }
  return failed ? failure : testing::AssertionSuccess();
}

// An interrupt at call n removes every temporary file the run has made:
// the tree is the complete run's cut there, less its temporary files.
testing::AssertionResult CheckInterrupted(const Recording& recording, std::size_t n,
                                          const Tree& tree) {
  const auto same =
      SameTree(WithoutTemporaries(Replay(recording.before, recording.calls, n)), tree);
  if (same) return same;
  return testing::AssertionFailure()
         << "an interrupt at this call leaves a tree that differs from the complete run's cut "
            "there, less its temporary files:\n"
         << same.message() << "\n";
}

std::string ErrorName(const Fault& fault) {
  if (fault.part_way) return "a part-way write";
  const char* name = ::strerrorname_np(fault.error);
  return name ? name : std::to_string(fault.error);
}

std::string LocationText(CodeLocation where) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", where.unit, where.place);
  return text;
}

struct SweepTotals {
  std::set<std::pair<int, int>> reached;  // code locations whose report was right
  std::size_t calls = 0;  // in the complete runs
  std::size_t cases = 0;
  int failures = 0;
};

// Records the board's complete run, then fails each of its calls in turn.
void SweepBoard(const SweptBoard& swept, SweepTotals* totals) {
  SCOPED_TRACE(swept.name);
  TempDir dir;
  const std::string& root = dir.path();
  Reset(root, swept);
  Recording recording;
  recording.before = Snapshot(root);
  const CaseRun complete = RunCase(root, swept.board, Fault{});
  ASSERT_EQ(0, complete.status) << complete.out;
  ASSERT_EQ("", complete.out);
  ASSERT_FALSE(complete.calls.empty()) << "no call of the file layer went through the wrappers";
  ASSERT_EQ(CallKind::kOpenForReading, complete.calls[0].kind);
  recording.calls = complete.calls;
  recording.after = Snapshot(root);
  const std::vector<Step> steps = RunSteps(swept.board);
  ASSERT_TRUE(SameTree(Finished(recording.before, steps, steps.size()), recording.after))
      << "the complete run did not write the board's screens";
  ASSERT_TRUE(SameTree(Replay(recording.before, recording.calls, recording.calls.size()),
                       recording.after))
      << "the recorded calls do not account for the complete run's files";
  EXPECT_TRUE(LeftOpen(recording.calls).empty()) << "the complete run left descriptors open";
  recording.outcomes = Outcomes(recording.calls, swept.board);
  totals->calls += recording.calls.size();

  int seen[kCallKinds] = {};
  for (std::size_t n = 0; n < recording.calls.size(); ++n) {
    const Call& call = recording.calls[n];
    const Outcome& outcome = recording.outcomes[n];
    std::vector<Fault> faults;
    const int nth = seen[static_cast<int>(call.kind)]++;
    for (int error : ErrorsOf(call.kind)) {
      // A name that stands there is not made to vanish: that is a race
      // with another process, not a failure of the call.
      if (call.kind == CallKind::kLinkStatus && call.result == 0 && error == ENOENT) continue;
      faults.push_back({call.kind, nth, error, false});
    }
    if (call.kind == CallKind::kWrite) faults.push_back({call.kind, nth, 0, true});
    // The first case that stops the run takes an interrupt at the call as
    // well: the signal handler's removal must leave what the failure does.
    bool interrupt_taken = false;
    for (Fault& fault : faults) {
      const bool reports =
          outcome.reports && !(outcome.goes_on_with == fault.error && !fault.part_way);
      std::optional<Tree> at_interrupt;
      if (reports && !fault.part_way && !interrupt_taken) {
        interrupt_taken = true;
        fault.before_failing = [&] {
          talvorik::stop::RemoveTemporaryFiles();
          at_interrupt = Snapshot(root);
        };
      }
      Reset(root, swept);
      const CaseRun run = RunCase(root, swept.board, fault);
      const Tree tree = Snapshot(root);
      ++totals->cases;
      testing::AssertionResult result = testing::AssertionSuccess();
      if (run.calls.size() <= n || !run.calls[n].injected || run.calls[n].kind != call.kind) {
        result = testing::AssertionFailure() << "the run did not reach the call to fail\n";
      } else if (reports) {
        result = CheckReports(recording, n, fault, outcome, run, tree);
        if (result) totals->reached.insert({outcome.where.unit, outcome.where.place});
        if (result && at_interrupt) result = CheckInterrupted(recording, n, *at_interrupt);
      } else {
        result = CheckGoesOn(recording, run, tree);
      }
      if (!result && ++totals->failures <= 10)
        ADD_FAILURE() << "call " << n << ", " << Describe(call) << ", failing with "
                      << ErrorName(fault) << ":\n"
                      << result.message();
    }
  }
}

}  // namespace

TEST(FaultSweep, EveryCallOfEveryBoardFailsAsDocumentedAndEveryLocationIsReached) {
  const auto start = std::chrono::steady_clock::now();
  SweepTotals totals;
  for (const SweptBoard& board : Boards()) SweepBoard(board, &totals);
  EXPECT_EQ(0, totals.failures) << "cases that failed (the first 10 are shown above)";
  std::string missing;
  for (const CodeLocationEntry& entry : kAllCodeLocations)
    if (!totals.reached.count({entry.where.unit, entry.where.place}))
      missing += "\n  " + LocationText(entry.where) + " " + entry.what;
  EXPECT_TRUE(missing.empty()) << "code locations that no case reached:" << missing;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("fault sweep: %zu calls, %zu cases, %zu of %zu code locations reached, %.1f s\n",
              totals.calls, totals.cases, totals.reached.size(),
              std::size(kAllCodeLocations), took.count());
}
