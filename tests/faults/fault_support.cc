/*
 * Computes what a run should leave on disk, so that the fault tests can compare it with what is
 * really there. A board becomes an ordered list of writes; that list, cut after a number of steps,
 * is laid over a snapshot taken before the run, and the resulting tree is compared with a later
 * snapshot. The functions share no state: the order of the steps and their file and group numbers
 * carry everything. The screen bytes come from the screens code itself, while the order of the
 * writes is restated here.
 */
#include "faults/fault_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "file/file.h"
#include "file/replacement.h"
#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/screen_composition.h"
#include "screens/style_tables.h"
#include "shared/menu_kind.h"

using namespace talvorik::stop;
using namespace talvorik::shared;
using namespace talvorik::file;
using namespace talvorik::screens;

namespace fs = std::filesystem;

// A root that cannot be opened gives an end iterator at once, so the loop is skipped and the check
// after it reports the error.
Tree Snapshot(const std::string& root) {
  Tree tree;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) break;
    const std::string path = it->path().string();
    // The extra 1 drops the slash after root, so root must come without a trailing one: "/tmp/b"
    // and "/tmp/b/menus/x" give "menus/x".
    const std::string relative = path.substr(root.size() + 1);
    struct stat info;
    // lstat does not follow links, so a link to /dev/full is recorded by its target and never
    // read. An entry that cannot be examined still keeps its path in the tree, as "?:".
    if (::lstat(path.c_str(), &info) != 0) {
      tree[relative] = "?:";
    } else if (S_ISLNK(info.st_mode)) {
      tree[relative] = "l:" + fs::read_symlink(it->path(), error).string();
    } else if (S_ISDIR(info.st_mode)) {
      tree[relative] = "d:";
    } else if (S_ISFIFO(info.st_mode)) {
      // A FIFO must not reach the read below, where opening it would wait for a writer.
      tree[relative] = "p:";
    } else {
      tree[relative] = FileEntry(ReadFile(path));
    }
  }
  if (error) ADD_FAILURE() << "cannot list " << root << ": " << error.message();
  return tree;
}

testing::AssertionResult SameTree(const Tree& expected, const Tree& actual) {
  std::string missing, added, differing;
  for (const auto& [path, entry] : expected) {
    const auto found = actual.find(path);
    if (found == actual.end()) {
      missing += " " + path;
    } else if (found->second != entry) {
      // Only two regular files get a byte diff; other pairs name their kinds, as in "expected f:,
      // found d:". Two links with different targets therefore read "expected l:, found l:".
      const bool files = entry.starts_with("f:") && found->second.starts_with("f:");
      differing += "\n" + path + ": " +
                   (files ? SameBytes(entry.substr(2), found->second.substr(2)).message()
                          : "expected " + entry.substr(0, 2) + ", found " +
                                found->second.substr(0, 2));
    }
  }
  for (const auto& [path, entry] : actual)
    if (!expected.count(path)) added += " " + path;
  if (missing.empty() && added.empty() && differing.empty())
    return testing::AssertionSuccess();
  auto failure = testing::AssertionFailure();
  if (!missing.empty()) failure << "missing:" << missing << "\n";
  if (!added.empty()) failure << "not expected:" << added << "\n";
  if (!differing.empty()) failure << "differing:" << differing;
  return failure;
}

std::string Report(int error_number, CodeLocation where) {
  char text[64];
  // Number 2 at unit 1, place 26 gives "Runtime error 002 at 0001:001A.", the location being in
  // hexadecimal.
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n",
                error_number, where.unit, where.place);
  return text;
}

// "A\r\nB" and "A\r\nB\r\n" both give two lines, since a final line end starts no further line. A
// LF without a CR before it stays in its line as an ordinary byte.
std::vector<std::string> TextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size() && bytes[at] != 26) {
    std::string line;
    while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != 26) {
      // Bytes past the 255th are still stepped over; otherwise they would turn up as the next
      // line.
      if (line.size() < 255) line += bytes[at];
      ++at;
    }
    lines.push_back(line);
    if (at < bytes.size() && bytes[at] == '\r') {
      ++at;
      if (at < bytes.size() && bytes[at] == '\n') ++at;
    }
  }
  return lines;
}

namespace {

void AddMenu(const MenuKind& kind, const MenuBlock& block,
             const std::string& screen_dir, const std::string& level,
             const std::string& definition, int group, std::vector<Step>* steps) {
  const MenuStyle style = ResolveMenuStyle(block);
  const ScreenColors& colors = style.colors;
  const FrameSet& frame = style.frame;
  const ScreenColors plain = PlainColors();
  const std::string base = screen_dir + kind.stem + level;
  // The cut applies to the whole name, extension included. A 75-byte screen_dir plus "MAIN"
  // already fills 79 bytes, so clr and bbs become the same path, and only the file number tells
  // the two screens' steps apart.
  const std::string clr = CutFileName(base + ".CLR");
  const std::string bbs = CutFileName(base + ".BBS");
  // Groups count from 1 here, so group 1 has files 1 and 2, group 3 has 5 and 6, and 0 stays free
  // for the run record.
  const int clr_file = 2 * group - 1;
  const int bbs_file = 2 * group;
  const auto add = [&](const std::string& path, const std::string& bytes, bool creates,
                       int file) { steps->push_back({path, bytes, creates, file, group}); };
  add(clr, TopLine(frame, colors) + TitleLine(block.title, frame, colors) + RuleLine(frame, colors),
      true, clr_file);
  add(bbs, TopLine(frame, plain) + TitleLine(block.title, frame, plain) + RuleLine(frame, plain),
      true, bbs_file);
  const std::int16_t user_level = NumberValue(level);
  const std::vector<std::string> lines = TextLines(definition);
  LayoutState layout;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (DefinitionLevel(lines[i], kind) > user_level) continue;
    // Lines above the user's level never get here, so the entries shown keep alternating between
    // the columns without a gap.
    layout.column = layout.column == '1' ? '2' : '1';
    // This is set only when the definition's very last line is itself shown; if that line is
    // passed over, the closing steps below see the layout as the last shown entry left it.
    if (i + 1 == lines.size()) layout.last_entry = 3;
    const std::string key = CommandKey(lines[i]);
    const std::string description = CommandDescription(lines[i]);
    add(clr, EntryBytes(key, description, frame, colors, layout), false, clr_file);
    add(bbs, EntryBytes(key, description, frame, plain, layout), false, bbs_file);
  }
  add(clr, OpenLineEnd(layout, frame, colors) + BottomLine(frame, colors), false, clr_file);
  add(bbs, OpenLineEnd(layout, frame, plain) + BottomLine(frame, plain), false, bbs_file);
}

// The bytes of one file of the run through its steps among the first done.
std::string FileBytes(const std::vector<Step>& steps, int file, std::size_t done) {
  std::string bytes;
  for (std::size_t i = 0; i < done && i < steps.size(); ++i)
    if (steps[i].file == file) bytes += steps[i].bytes;
  return bytes;
}

// The first step of each file, in the order of the run.
std::vector<std::size_t> FirstSteps(const std::vector<Step>& steps) {
  std::vector<std::size_t> firsts;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].creates) firsts.push_back(i);
  return firsts;
}

// Whether every step of group is among the first done.
bool GroupDone(const std::vector<Step>& steps, int group, std::size_t done) {
  // The record's five steps come first when it is written, so its group is done at 5 and not at 4.
  for (std::size_t i = done; i < steps.size(); ++i)
    if (steps[i].group == group) return false;
  return true;
}

// The name a rename over path replaces: path, or the file that a symbolic
// link at path names (relative to the link's directory).
std::string RenameTarget(const Tree& tree, const std::string& path) {
  const auto found = tree.find(path);
  if (found == tree.end() || !found->second.starts_with("l:")) return path;
  const std::string link = found->second.substr(2);
  const std::size_t slash = path.rfind('/');
  const std::string target = slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
  // Normalizing makes the name match a Snapshot key: a link "../old/A" at "screens/A" gives
  // "old/A".
  return fs::path(target).lexically_normal().string();
}

}  // namespace

std::vector<Step> RunSteps(const Board& board) {
  const auto line = [&](std::size_t i) {
    return i < board.config.size() ? board.config[i] : std::string();
  };
  const std::string level = board.level.substr(0, 255);
  const bool on[3] = {line(2) == "MAIN", line(3) == "FILE", line(4) == "MESSAGE"};
  std::vector<Step> steps;
  if (line(26).starts_with('Y')) {
    // The tag may bring in a directory: "sub/1" gives "TALVsub/1.DAT".
    const std::string record = CutFileName("TALV" + line(27) + ".DAT");
    const std::string values[5] = {line(1), level, on[0] ? "Y" : "N", on[1] ? "Y" : "N",
                                   on[2] ? "Y" : "N"};
    for (int i = 0; i < 5; ++i) steps.push_back({record, values[i] + "\r\n", i == 0, 0, 0});
  }
  const MenuKind* kinds[3] = {&kMainMenu, &kFileMenu, &kMessageMenu};
  const std::string* definitions[3] = {&board.main_menu, &board.file_menu,
                                       &board.message_menu};
  int group = 0;
  for (std::size_t m = 0; m < 3; ++m) {
    if (!on[m]) continue;
    // Each menu has seven configuration lines, starting at index 5, 12 and 19, so the last block
    // ends at 25, just before the record's switch at 26.
    const std::size_t first = 5 + 7 * m;
    const MenuBlock block{line(first),     line(first + 1), line(first + 2),
                          line(first + 3), line(first + 4), line(first + 5),
                          line(first + 6)};
    // The group number rises only for menus that are on: with the main menu off, the file menu is
    // group 1 and writes files 1 and 2.
    AddMenu(*kinds[m], block, line(1), level, *definitions[m], ++group, &steps);
  }
  return steps;
}

int FileOf(const std::vector<Step>& steps, const std::string& path) {
  for (const Step& step : steps)
    if (step.path == path) return step.file;
  ADD_FAILURE() << "the run writes no file " << path;
  return -1;
}

std::size_t StepIndex(const std::vector<Step>& steps, int file, int nth) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].file == file) found.push_back(i);
  // With five steps on the file, -1 gives 4. The cast keeps the sum signed, so that an nth too far
  // back is seen as negative.
  const long at = nth < 0 ? static_cast<long>(found.size()) + nth : nth;
  if (at < 0 || at >= static_cast<long>(found.size())) {
    ADD_FAILURE() << "the run makes no step " << nth << " on its file " << file;
    // This is one past the last step, so callers must check it before indexing.
    return steps.size();
  }
  return found[static_cast<std::size_t>(at)];
}

std::size_t BytesThrough(const std::vector<Step>& steps, int file, int nth) {
  const std::size_t last = StepIndex(steps, file, nth);
  if (last >= steps.size()) return 0;
  return FileBytes(steps, file, last + 1).size();
}

Tree Finished(Tree base, const std::vector<Step>& steps, std::size_t done) {
  // Links are looked up as they stood before the run, whatever the loop has replaced in base by
  // then.
  const Tree before = base;
  for (std::size_t first : FirstSteps(steps)) {
    const Step& step = steps[first];
    if (!GroupDone(steps, step.group, done)) continue;
    base[RenameTarget(before, step.path)] = FileEntry(FileBytes(steps, step.file, steps.size()));
  }
  return base;
}

Tree Written(Tree base, const std::vector<Step>& steps, std::size_t done, int pid,
             std::size_t kept) {
  const Tree before = base;
  base = Finished(std::move(base), steps, done);
  std::map<std::string, int> temporaries;  // per target, as the run names them
  for (std::size_t first : FirstSteps(steps)) {
    const Step& step = steps[first];
    if (first >= done || GroupDone(steps, step.group, done)) continue;
    const std::string target = RenameTarget(before, step.path);
    std::string bytes = FileBytes(steps, step.file, done);
    // kNothingKept has to be tested because, as the largest size, it would make substr append the
    // whole step.
    if (kept != kNothingKept && done < steps.size() && steps[done].file == step.file)
      bytes += steps[done].bytes.substr(0, kept);
    // The number starts at 1 for each target and reaches 2 when both screens of a menu share a
    // name. Files of finished groups were skipped above and do not count.
    base[talvorik::file::TemporaryName(target, talvorik::file::ProcessOnThisNode(pid),
                                       ++temporaries[target])] = FileEntry(bytes);
  }
  return base;
}

Tree WithoutTemporaries(Tree tree) {
  for (auto it = tree.begin(); it != tree.end();) {
    const bool removable = it->second.starts_with("f:") || it->second.starts_with("l:");
    // erase already returns the next entry, so only the other branch advances. A directory stays
    // even under a temporary name.
    if (removable && talvorik::file::IsTemporaryName(it->first))
      it = tree.erase(it);
    else
      ++it;
  }
  return tree;
}
