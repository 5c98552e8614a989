#include "lint/screen_checks.h"

#include <set>
#include <string_view>

#include "lint/definition_checks.h"
#include "lint/terminal_bytes.h"
#include "screens/definition_line.h"
#include "screens/entry_widths.h"
#include "screens/level_bands.h"
#include "screens/screen_composition.h"
#include "screens/screen_style.h"

namespace talvorik::lint {

namespace {

using terminal::CallerScreen;
using terminal::CellRow;

// A screen's lines: top, title and rule, the entry lines, the bottom line.
constexpr std::size_t kTitleLine = 1;
constexpr std::size_t kHeaderLines = 3;

// Where the frame's left side stands, counted from 1: after the indent of a framed line; the right
// one stands where the top line puts its corner.
constexpr std::size_t kLeftSideColumn = screens::kFramedLineIndent + 1;

// The control bytes that move the cursor on a terminal, or drop out of the line: NUL, BS, TAB, LF,
// VT, FF, CR, ESC and DEL.
constexpr std::string_view kMovingBytes("\x00\x08\x09\x0a\x0b\x0c\x0d\x1b\x7f", 9);

// The level given, or the lowest of a band, which stands for the band.
struct JudgedLevel {
  std::string text;   // the level text the screen is composed for
  std::string label;  // how findings name it: "at level 20", "at levels 10 to 19"
};

std::string BandLabel(const screens::LevelBand& band) {
  const std::string low = std::to_string(band.low);
  const std::string high = std::to_string(band.high);
  if (band.low == band.high) return "at level " + low;
  if (band.low == screens::kLowestNumber && band.high == screens::kHighestNumber)
    return "at every level";
  if (band.low == screens::kLowestNumber) return "at levels up to " + high;
  if (band.high == screens::kHighestNumber) return "from level " + low + " up";
  return "at levels " + low + " to " + high;
}

std::vector<JudgedLevel> JudgedLevels(const DefinitionText& text, const shared::MenuKind& kind,
                                      const LintLevel& level) {
  if (level.given) return {{level.text, AtLevel(level.text)}};
  std::vector<JudgedLevel> levels;
  for (const screens::LevelBand& band : screens::LevelBands(text.lines, kind))
    levels.push_back({std::to_string(band.low), BandLabel(band)});
  return levels;
}

// An entry of a screen line, as the screen writer lays it out.
struct LineEntry {
  int line = 0;  // its definition line, counted from 1
  std::string key;
  std::string description;
  std::size_t overflow = 0;  // columns past its column's room
};

// One menu's screen at one level, and what its screens of every level share.
struct Screen {
  const LintedConfig& linted;
  const shared::RunMenu& menu;
  const DefinitionText& text;
  const terminal::Cp437Glyphs& glyphs;
  shared::FrameSet frame;
  std::string every_label;  // how findings about the header lines name the level
  std::size_t right_side;   // the column of the right side: the top line's corner
  std::size_t title_side;   // where the title's own bytes put its closing side
  std::string label;        // how findings name the level of this screen
  std::vector<std::vector<LineEntry>> entries;  // those of each entry line
};

void TakeEntries(const screens::ComposedScreens& composed, Screen* screen) {
  screen->entries.clear();
  for (const screens::ComposedEntry& entry : composed.entries) {
    if (shared::OpensLine(entry.layout)) screen->entries.emplace_back();
    const std::string& line = screen->text.lines[entry.line];
    LineEntry& added = screen->entries.back().emplace_back(
        LineEntry{static_cast<int>(entry.line + 1), screens::CommandKey(line),
                  screens::CommandDescription(line), 0});
    added.overflow = EntryOverflow(added.key, added.description, screen->frame, entry.layout);
  }
}

// The entries of screen line k; nullptr for the header and bottom lines.
const std::vector<LineEntry>* EntriesOf(const Screen& screen, std::size_t k) {
  if (k < kHeaderLines || k - kHeaderLines >= screen.entries.size()) return nullptr;
  return &screen.entries[k - kHeaderLines];
}

bool MovesCursor(const LineEntry& entry) {
  return (entry.key + entry.description).find_first_of(kMovingBytes) != std::string::npos;
}

// Where a finding about screen line k stands: at the entry that overflows, else the one that moves
// the cursor, else the last; the header at the title.
Finding PlaceOf(const Screen& screen, std::size_t k) {
  const std::string& file = screen.text.file;
  Finding title{screen.linted.file, ConfigLinesOf(*screen.menu.kind).block_line, ""};
  if (k < kHeaderLines) return title;
  const std::vector<LineEntry>* entries = EntriesOf(screen, k);
  if (entries == nullptr)
    return screen.entries.empty() ? title : Finding{file, screen.entries.back().back().line, ""};
  for (const LineEntry& entry : *entries)
    if (entry.overflow > 0) return {file, entry.line, ""};
  for (const LineEntry& entry : *entries)
    if (MovesCursor(entry)) return {file, entry.line, ""};
  return {file, entries->back().line, ""};
}

// How a finding about screen line k names the level: the header lines are the same at every level.
const std::string& LabelOf(const Screen& screen, std::size_t k) {
  return k < kHeaderLines ? screen.every_label : screen.label;
}

// What a finding calls screen line k.
std::string LineName(const Screen& screen, std::size_t k) {
  const std::string which =
      " (line " + std::to_string(k + 1) + " of the " + screen.menu.kind->name + " menu's screen)";
  if (k == 0) return "the top frame line" + which;
  if (k == kTitleLine) return "the title line" + which;
  if (k < kHeaderLines) return "the rule line" + which;
  if (EntriesOf(screen, k) != nullptr) return "this entry's screen line" + which;
  return "the bottom frame line" + which;
}

// Whether a finding of its place and kind is new over the bands.
bool FirstTold(const Finding& place, const std::string& kind, std::set<std::string>* told) {
  return told->insert(place.file + ":" + std::to_string(place.line) + ":" + kind).second;
}

// What a control byte in the texts of screen line k did; empty when they hold none. A byte that
// moves the cursor is named before one that does not.
std::string ControlCause(const Screen& screen, std::size_t k) {
  std::vector<std::pair<const std::string*, std::string>> texts;
  if (k == kTitleLine) texts.emplace_back(&screen.menu.block->title, "the title");
  if (const std::vector<LineEntry>* entries = EntriesOf(screen, k))
    for (const LineEntry& entry : *entries) {
      const std::string of = " of line " + std::to_string(entry.line);
      texts.emplace_back(&entry.key, "the key" + of);
      texts.emplace_back(&entry.description, "the description" + of);
    }
  for (const bool moving_only : {true, false})
    for (const auto& [text, name] : texts) {
      const std::size_t at =
          moving_only ? text->find_first_of(kMovingBytes) : FirstControlByte(*text);
      if (at >= text->size()) continue;
      const char c = (*text)[at];
      return "moved by " + ControlByteName(static_cast<unsigned char>(c)) + " (" +
             Shown(std::string(1, c)) + ") in " + name;
    }
  return std::string();
}

// Screen line k reaching column 80, or wrapping onto the next line.
void CheckLineEnd(const Screen& screen, std::size_t k, const terminal::ScreenLine& line,
                  std::set<std::string>* told, std::vector<Finding>* findings) {
  const std::size_t rows = line.last_row - line.first_row + 1;
  if (rows == 1 && !line.reaches_last_column) return;
  const std::string cause = ControlCause(screen, k);
  // The title's own width is told by the configuration checks.
  if (rows > 1 && k == kTitleLine && cause.empty()) return;
  Finding finding = PlaceOf(screen, k);
  if (!FirstTold(finding, rows > 1 ? "wraps" : "column 80", told)) return;
  const std::string columns = std::to_string(terminal::kTerminalColumns);
  if (rows > 1)
    finding.message =
        LabelOf(screen, k) + " " + LineName(screen, k) + " takes " + std::to_string(rows) +
        " lines of the terminal: " +
        (cause.empty() ? "it is wider than the terminal's " + columns + " columns, which wraps it"
                       : cause);
  else
    finding.message = LabelOf(screen, k) + " " + LineName(screen, k) + " reaches column " +
                      columns +
                      ": a terminal that wraps at once (SyncTERM-like) adds a blank line after it";
  findings->push_back(std::move(finding));
}

bool StandsAt(const CellRow& row, std::size_t column, char32_t glyph) {
  return column >= 1 && column <= row.size() && row[column - 1].written &&
         row[column - 1].character == glyph;
}

// The column of the glyph on the row from the left, or from the right down to the left side (which
// may be the same glyph); 0 when it is not there.
std::size_t ColumnOf(const CellRow& row, char32_t glyph, bool from_right) {
  if (from_right) {
    for (std::size_t column = row.size(); column > kLeftSideColumn; --column)
      if (StandsAt(row, column, glyph)) return column;
    return 0;
  }
  for (std::size_t column = 1; column <= row.size(); ++column)
    if (StandsAt(row, column, glyph)) return column;
  return 0;
}

// A frame glyph of line k out of its column, unless an entry's overflow or the title moved it,
// which the level and configuration checks tell.
void CheckSide(const Screen& screen, std::size_t k, const CellRow& row, bool right, char glyph,
               const char* name, std::set<std::string>* told, std::vector<Finding>* findings) {
  std::size_t overflow = 0;
  if (const std::vector<LineEntry>* entries = EntriesOf(screen, k); entries != nullptr && right)
    for (const LineEntry& entry : *entries) overflow += entry.overflow;
  const std::size_t expected = right ? screen.right_side : kLeftSideColumn;
  const char32_t character = screen.glyphs.characters[static_cast<unsigned char>(glyph)];
  if (StandsAt(row, expected, character)) return;
  if (overflow > 0 && StandsAt(row, expected + overflow, character)) return;
  if (right && k == kTitleLine && StandsAt(row, screen.title_side, character)) return;
  Finding finding = PlaceOf(screen, k);
  const std::string side = std::string(right ? "right " : "left ") + name;
  if (!FirstTold(finding, side, told)) return;
  const std::size_t column = ColumnOf(row, character, right);
  std::string cause = ControlCause(screen, k);
  if (cause.empty()) cause = "moved by what the terminal made of the line's bytes";
  finding.message =
      LabelOf(screen, k) + " the " + side + " of " + LineName(screen, k) +
      (column == 0 ? " is not on its line" : " stands in column " + std::to_string(column)) +
      ", not in column " + std::to_string(expected) + ": " + cause;
  findings->push_back(std::move(finding));
}

// The frame glyphs that stand first and last on screen line k.
void CheckFrameLine(const Screen& screen, std::size_t k, const terminal::ScreenLine& line,
                    std::set<std::string>* told, std::vector<Finding>* findings) {
  const shared::FrameSet& f = screen.frame;
  if (!f.framed) return;
  char left = f.bottom_left;
  char right = f.bottom_right;
  const char* name = "corner";
  if (k == 0) {
    left = f.top_left;
    right = f.top_right;
  } else if (k == kTitleLine || EntriesOf(screen, k) != nullptr) {
    left = right = f.side;
    name = "frame side";
  } else if (k < kHeaderLines) {
    left = f.tee_left;
    right = f.tee_right;
    name = "tee";
  }
  CheckSide(screen, k, line.first_cells, false, left, name, told, findings);
  // A line that wraps is told as such; its right side is elsewhere.
  if (line.last_row == line.first_row)
    CheckSide(screen, k, line.first_cells, true, right, name, told, findings);
}

}  // namespace

void CheckScreensOnTerminal(const LintedConfig& linted, const shared::RunMenu& menu,
                            const DefinitionText& text, const LintLevel& level,
                            terminal::CallerTerminal* terminal, std::vector<Finding>* findings) {
  const shared::FrameSet frame = screens::ResolveMenuStyle(*menu.block).frame;
  const std::size_t corner = screens::LastColumn(screens::TopLine(frame, screens::PlainColors()));
  const std::size_t title_side =
      screens::LastColumn(screens::TitleLine(menu.block->title, frame, screens::PlainColors()));
  const std::string every = level.given ? AtLevel(level.text) : "at every level";
  Screen screen{linted, menu, text, terminal->glyphs(), frame, every, corner, title_side, {}, {}};
  std::set<std::string> told;
  // What scrolls away is told once for the menu: from the first level whose screen scrolls, and
  // what the last one's does when it differs.
  Finding scrolls;
  std::string first_phrase;
  std::string last_phrase;
  std::string last_label;
  for (const JudgedLevel& judged : JudgedLevels(text, *menu.kind, level)) {
    const screens::ComposedScreens composed =
        screens::ComposeScreens(*menu.kind, *menu.block, text.lines, judged.text);
    const CallerScreen shown = terminal->Render(composed.color, terminal::Readback::kLines);
    screen.label = judged.label;
    TakeEntries(composed, &screen);
    // In the order a caller reads them: first whether each line reaches column 80 or wraps, then
    // its frame.
    for (std::size_t k = 0; k < shown.lines.size(); ++k)
      CheckLineEnd(screen, k, shown.lines[k], &told, findings);
    for (std::size_t k = 0; k < shown.lines.size(); ++k)
      CheckFrameLine(screen, k, shown.lines[k], &told, findings);
    if (shown.scrolled == 0) continue;
    const std::string phrase = terminal::ScrollPhrase(shown);
    if (!scrolls.message.empty()) {
      last_phrase = phrase;
      last_label = judged.label;
      continue;
    }
    first_phrase = phrase;
    // The line whose line end makes the terminal scroll first: its last.
    scrolls = PlaceOf(screen, static_cast<std::size_t>(terminal->height()) - 1);
    scrolls.message = (level.given ? judged.label : "from level " + judged.text + " up") + " the " +
                      menu.kind->name + " menu's screen is " + phrase +
                      " before the caller reads it";
  }
  if (scrolls.message.empty()) return;
  if (!last_phrase.empty() && last_phrase != first_phrase)
    scrolls.message += "; " + last_label + ", " + last_phrase;
  findings->push_back(std::move(scrolls));
}

}  // namespace talvorik::lint
