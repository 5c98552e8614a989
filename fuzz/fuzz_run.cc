// Whole runs. One input becomes a configuration, a level text and the three
// menu definition files in a private temporary directory; the generator
// runs there, and the screens it leaves are checked. A run that returns a
// failure, or the stop at an existing screen, is a finding.
//
// Input layout (missing bytes read as 0):
//   byte 0    bit 0-2 main, file, message menu on; bit 3 existing-screen
//             check on; bit 4-5 screen directory; bit 6 configuration lines
//             end in CR alone; bit 7 off switches and the check line take a
//             near-miss spelling
//   byte 1    length of the level text (mod 13), then its bytes
//   per menu  frame style, five colours (one byte each), title length
//             (mod 81), then the title bytes
//   the rest  the main, file and message definition files, separated by
//             "~~~~"
//
// The inputs are kept valid runs: the directories exist, names are short,
// a level holds no "/" and no NUL. Titles hold no CR, byte 26 or ESC, and
// definition files no ESC and no "<", so that every colour sequence of a
// screen is one the generator wrote and every "<" opens one entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "fuzz_support.h"
#include "support/files.h"
#include "run/run_sequence.h"
#include "screens/definition_line.h"
#include "screens/style_tables.h"
#include "shared/frame_set.h"
#include "shared/menu_kind.h"
#include "stop/failure.h"

using namespace talvorik::shared;
using namespace talvorik::screens;
using namespace talvorik::run;
using namespace talvorik::stop;

namespace {

using fuzz::Require;

constexpr const char* kStyles[] = {"NONE", "SINGLE", "DOUBLE", "single", ""};
constexpr const char* kColors[] = {
    "BLACK", "RED",    "GREEN",  "BROWN",  "BLUE",   "MAGNETA",
    "CYAN",  "GREY",   "PINK",   "LTGREEN", "YELLOW", "LTBLUE",
    "PURPLE", "LTCYAN", "WHITE", "MAGENTA", ""};
constexpr const char* kScreenDirs[] = {"screens/", "", "screens/;elsewhere",
                                       "./screens/"};
constexpr std::string_view kFileSeparator = "~~~~";

struct Menu {
  const MenuKind* kind = nullptr;
  const char* keyword = "";
  const char* near_miss = "";  // an off line that must not turn the menu on
  bool on = false;
  std::string style;
  std::string colors[5];  // title, frame, text, key, bracket
  std::string title;
  std::string definitions;
};

Menu Named(const MenuKind* kind, const char* keyword, const char* near_miss) {
  Menu menu;
  menu.kind = kind;
  menu.keyword = keyword;
  menu.near_miss = near_miss;
  return menu;
}

struct Plan {
  Menu menus[3] = {Named(&kMainMenu, "MAIN", "main"),
                   Named(&kFileMenu, "FILE", "MAIN"),
                   Named(&kMessageMenu, "MESSAGE", "MESSAGE ")};
  bool check = false;
  bool near_miss = false;
  bool cr_only = false;
  std::string screen_dir;
  std::string level;
};

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}
  unsigned Byte() {
    if (rest_.empty()) return 0;
    const unsigned byte = static_cast<unsigned char>(rest_[0]);
    rest_.remove_prefix(1);
    return byte;
  }
  std::string Bytes(std::size_t count) {
    const std::string bytes(rest_.substr(0, count));
    rest_.remove_prefix(bytes.size());
    return bytes;
  }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

std::string Replaced(std::string text, std::string_view bytes, char with) {
  for (char& c : text)
    if (bytes.find(c) != std::string_view::npos) c = with;
  return text;
}

Plan MakePlan(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  Plan plan;
  const unsigned flags = in.Byte();
  for (int i = 0; i < 3; ++i) plan.menus[i].on = (flags >> i) & 1;
  plan.check = (flags >> 3) & 1;
  plan.screen_dir = kScreenDirs[(flags >> 4) & 3];
  plan.cr_only = (flags >> 6) & 1;
  plan.near_miss = (flags >> 7) & 1;
  plan.level = Replaced(in.Bytes(in.Byte() % 13), std::string_view("/\0", 2), '_');
  for (Menu& menu : plan.menus) {
    menu.style = kStyles[in.Byte() % std::size(kStyles)];
    for (std::string& color : menu.colors)
      color = kColors[in.Byte() % std::size(kColors)];
    menu.title = Replaced(in.Bytes(in.Byte() % 81), "\r\x1a\x1b", '_');
  }
  std::string_view rest = in.Rest();
  for (Menu& menu : plan.menus) {
    const std::size_t end = rest.find(kFileSeparator);
    menu.definitions = Replaced(std::string(rest.substr(0, end)), "\x1b<", '?');
    rest = end == std::string_view::npos
               ? std::string_view()
               : rest.substr(end + kFileSeparator.size());
  }
  return plan;
}

std::string ConfigText(const Plan& plan) {
  std::vector<std::string> lines = {"menus/", plan.screen_dir};
  for (const Menu& menu : plan.menus)
    lines.push_back(menu.on ? menu.keyword : plan.near_miss ? menu.near_miss : "");
  for (const Menu& menu : plan.menus) {
    lines.push_back(menu.title);
    lines.push_back(menu.style);
    for (const std::string& color : menu.colors) lines.push_back(color);
  }
  lines.push_back(plan.check ? (plan.near_miss ? "YES" : "Y")
                             : (plan.near_miss ? "y" : "N"));
  lines.push_back("1");
  std::string text;
  for (const std::string& line : lines)
    text += line + (plan.cr_only ? "\r" : "\r\n");
  return text;
}

std::string ScreenPath(const Plan& plan, const Menu& menu, const char* extension) {
  return plan.screen_dir + menu.kind->stem + plan.level + extension;
}

// Relative to the run directory, without a leading "./".
std::string Normal(std::string path) {
  if (path.rfind("./", 0) == 0) path.erase(0, 2);
  return path;
}

// A definition line that the scan selects, as its entry shows it.
struct Selected {
  std::string key, description;
  bool last_line = false;  // the last line of its definition file
};

// The definition lines that the scan selects for this level, in order.
std::vector<Selected> SelectedLines(const Menu& menu, const std::string& level) {
  const std::int16_t user_level = NumberValue(level);
  fuzz::TextModel model(menu.definitions);
  std::vector<Selected> selected;
  while (!model.AtEnd()) {
    const std::string line = model.Line(kDefinitionLineLimit);
    if (DefinitionLevel(line, *menu.kind) <= user_level)
      selected.push_back({CommandKey(line), CommandDescription(line), model.AtEnd()});
  }
  return selected;
}

struct FrameLines {
  std::string top, bottom;
};

// The top and bottom lines of a screen; frame_color is empty for the plain
// screen.
FrameLines ExpectedFrameLines(const FrameSet& frame, const std::string& frame_color,
                              bool color) {
  const std::string indent(5, ' ');
  const std::string fc = color ? frame_color : std::string();
  FrameLines lines;
  lines.top = indent + fc + frame.top_left + std::string(66, frame.horizontal) +
              fc + frame.top_right + "\r\n";
  lines.bottom = indent + fc + frame.bottom_left +
                 std::string(66, frame.horizontal) + fc + frame.bottom_right +
                 (color ? "\x1b[0m" : "") + "\r\n";
  return lines;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void CheckScreens(const fuzz::ScratchDir& dir, const Plan& plan, const Menu& menu) {
  const std::string stem = menu.kind->stem;
  const std::string color = fuzz::ReadOrFail(dir / ScreenPath(plan, menu, ".CLR"));
  const std::string plain = fuzz::ReadOrFail(dir / ScreenPath(plan, menu, ".BBS"));
  Require(StripColorSequences(color) == plain,
          stem + ": the plain screen is not the colour screen without its colours");

  std::string frame_color = ColorCode(menu.colors[1]);
  const FrameSet frame = BuildFrameSet(SideGlyph(menu.style), &frame_color);
  const FrameLines color_lines = ExpectedFrameLines(frame, frame_color, true);
  const FrameLines plain_lines = ExpectedFrameLines(frame, frame_color, false);
  Require(StartsWith(color, color_lines.top), stem + ": colour screen top line");
  Require(EndsWith(color, color_lines.bottom), stem + ": colour screen bottom line");
  Require(StartsWith(plain, plain_lines.top), stem + ": plain screen top line");
  Require(EndsWith(plain, plain_lines.bottom), stem + ": plain screen bottom line");

  // Lines: top, title, rule, the entry lines, bottom, and nothing after the
  // last CR LF. Two entries to a line, the last one possibly alone.
  const std::vector<std::string> lines = SplitCrLf(plain);
  Require(lines.size() >= 5 && lines.back().empty(),
          stem + ": plain screen has fewer than four lines");
  const std::string indent(5, ' ');
  const std::string side(1, frame.side);
  Require(StartsWith(lines[1], indent + side) && EndsWith(lines[1], side),
          stem + ": title line outside the frame");
  Require(lines[2] == indent + frame.tee_left + std::string(66, frame.rule) +
                          frame.tee_right,
          stem + ": rule line");
  // Every entry line opens with a left-column entry, "<" at column 9, and a
  // framed one closes with the side glyph.
  const std::string entry_start = frame.framed ? indent + side + "  <" : std::string(8, ' ') + "<";
  const std::size_t entry_lines = lines.size() - 5;
  long entries = 0;
  for (std::size_t i = 3; i < 3 + entry_lines; ++i) {
    Require(StartsWith(lines[i], entry_start), stem + ": entry line start");
    Require(!frame.framed || EndsWith(lines[i], side), stem + ": entry line end");
    for (char c : lines[i]) entries += c == '<';
  }
  const std::vector<Selected> selected = SelectedLines(menu, plan.level);
  const long count = static_cast<long>(selected.size());
  Require(entries == count, stem + ": " + std::to_string(entries) +
                                " entries for " + std::to_string(count) +
                                " selected lines");
  Require(static_cast<long>(entry_lines) == (count + 1) / 2,
          stem + ": " + std::to_string(entry_lines) + " entry lines for " +
              std::to_string(count) + " entries");

  // Each entry, after its "<": the key, ">.. ", the description, then its
  // gap of spaces up to the next entry or the end of the line (the side
  // glyph of a framed menu). The gap is n - W spaces and at least one, n
  // being 30 in the left column, 24 in the right and 59 for a last line
  // alone; a left entry that the scan leaves open needs only one.
  std::size_t next = 0;
  for (std::size_t i = 3; i < 3 + entry_lines; ++i) {
    const std::string& line = lines[i];
    std::size_t at = line.find('<');
    while (at != std::string::npos) {
      const std::size_t end = line.find('<', at + 1);
      const bool ends_line = end == std::string::npos;
      std::string rest = line.substr(at + 1, ends_line ? std::string::npos : end - at - 1);
      const Selected& entry = selected[next];
      const std::string where = stem + ": entry " + std::to_string(next + 1);
      const std::string head = entry.key + ">.. " + entry.description;
      Require(StartsWith(rest, head), where + " does not show its key and description");
      rest.erase(0, head.size());
      if (ends_line && frame.framed) {  // the side glyph, checked above
        Require(!rest.empty(), where + " runs into the side glyph");
        rest.pop_back();
      }
      Require(!rest.empty() && rest.find_first_not_of(' ') == std::string::npos,
              where + " is not followed by a gap of spaces");
      const long width = static_cast<long>(head.size()) - 4;
      long n = next % 2 == 1 ? 24 : 30;
      if (next % 2 == 0 && ends_line) n = entry.last_line ? 59 : 0;
      if (n != 0)
        Require(static_cast<long>(rest.size()) == std::max(1L, n - width),
                where + " has a gap of " + std::to_string(rest.size()) + " spaces");
      ++next;
      at = end;
    }
  }
}

// One run of the generator on a plan, and how it ended.
struct PlannedRun {
  const Plan* plan;
  RunEnd end;
};

void RunGeneratorOn(void* context) {
  PlannedRun* run = static_cast<PlannedRun*>(context);
  run->end = RunGenerator("talvorik.cfg", run->plan->level);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Plan plan = MakePlan(data, size);
  fuzz::ScratchDir dir("run");
  ::mkdir((dir / "menus").c_str(), 0755);
  ::mkdir((dir / "screens").c_str(), 0755);
  fuzz::WriteOrFail(dir / "talvorik.cfg", ConfigText(plan));
  std::set<std::string> expected = {"talvorik.cfg"};
  for (const Menu& menu : plan.menus) {
    const std::string name = std::string("menus/") + menu.kind->definition_file;
    fuzz::WriteOrFail(dir / name, menu.definitions);
    expected.insert(name);
  }

  // Every board of a plan is whole and readable: the run ends normally.
  PlannedRun run{&plan, {}};
  fuzz::RunInDirectory(dir.path(), RunGeneratorOn, &run);
  Require(run.end.failure.ok(),
          "the generator failed with " + FailureReport(run.end.failure));
  Require(!run.end.stopped_by_check, "the existing-screen check stopped the run");

  for (const Menu& menu : plan.menus) {
    if (!menu.on) continue;
    CheckScreens(dir, plan, menu);
    expected.insert(Normal(ScreenPath(plan, menu, ".CLR")));
    expected.insert(Normal(ScreenPath(plan, menu, ".BBS")));
  }
  if (plan.check) {
    std::string record = plan.screen_dir + "\r\n" + plan.level + "\r\n";
    for (const Menu& menu : plan.menus) record += menu.on ? "Y\r\n" : "N\r\n";
    Require(fuzz::ReadOrFail(dir / "TALV1.DAT") == record, "run record");
    expected.insert("TALV1.DAT");
  }
  const std::vector<std::string> files = fuzz::FilesUnder(dir.path());
  Require(std::set<std::string>(files.begin(), files.end()) == expected &&
              files.size() == expected.size(),
          "the run left other files than its screens and run record");
  return 0;
}
