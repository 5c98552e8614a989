#include "lint/screen_checks.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string_view>

#include "lint/terminal_bytes.h"
#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/level_bands.h"
#include "screens/screen_style.h"
#include "screens/screen_writer.h"
#include "shared/layout_state.h"
#include "terminal/caller_screen.h"

namespace talvorik::lint {

namespace {

using terminal::CallerScreen;
using terminal::CellRow;
using terminal::ScreenLine;

// The screen's lines: top, title and rule, then the entry lines, then the
// bottom line.
constexpr std::size_t kTitleLine = 1;
constexpr std::size_t kHeaderLines = 3;

// Where the frame's two sides stand, counted from 1, as the top line puts
// its corners: after five blanks, and 66 columns further on.
constexpr std::size_t kLeftSideColumn = 6;
constexpr std::size_t kRightSideColumn = 73;

constexpr std::int16_t kLowestLevel = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t kHighestLevel = std::numeric_limits<std::int16_t>::max();
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// A level at which the screens are judged: one level, or the lowest level of
// a band, whose screen stands for the band's.
struct JudgedLevel {
  std::string text;   // the level text the screen is composed for
  std::string label;  // how findings name it: "at level 20"
};

std::string BandLabel(const screens::LevelBand& band) {
  const std::string low = std::to_string(band.low);
  const std::string high = std::to_string(band.high);
  if (band.low == band.high) return "at level " + low;
  if (band.low == kLowestLevel && band.high == kHighestLevel) return "at every level";
  if (band.low == kLowestLevel) return "at levels up to " + high;
  if (band.high == kHighestLevel) return "from level " + low + " up";
  return "at levels " + low + " to " + high;
}

std::vector<JudgedLevel> JudgedLevels(const DefinitionText& text, const shared::MenuKind& kind,
                                      const LintLevel& level) {
  if (level.given) return {{level.text, "at level " + Shown(level.text)}};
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

// The entries on each line of the screen at user_level, by the screen
// writer's own layout rules: index 0 holds the entries of the first entry
// line (the screen's line kHeaderLines).
std::vector<std::vector<LineEntry>> EntryLines(const DefinitionText& text,
                                               const shared::MenuKind& kind, const shared::FrameSet& frame,
                                               std::int16_t user_level) {
  std::vector<std::vector<LineEntry>> lines;
  shared::LayoutState layout;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const std::string& line = text.lines[i];
    if (!screens::SelectsLine(line, kind, user_level)) continue;
    screens::MoveToNextEntry(i + 1 == text.lines.size(), &layout);
    LineEntry entry{static_cast<int>(i + 1), screens::CommandKey(line), screens::CommandDescription(line), 0};
    const std::size_t width =
        screens::EntryBytes(entry.key, entry.description, frame, screens::PlainColors(), layout).size();
    const std::size_t room = screens::EntryBytes("", "", frame, screens::PlainColors(), layout).size();
    entry.overflow = width > room ? width - room : 0;
    if (shared::OpensLine(layout) || lines.empty()) lines.emplace_back();
    lines.back().push_back(std::move(entry));
  }
  return lines;
}

// One screen of the menu, composed and shown on the terminal.
struct JudgedScreen {
  const LintedConfig* linted;
  const LintMenu* menu;
  const DefinitionText* text;
  const terminal::Cp437Glyphs* glyphs;
  shared::FrameSet frame;
  std::string label;
  std::string every_label;  // for the header lines, the same at every level
  CallerScreen shown;
  std::vector<std::vector<LineEntry>> entry_lines;
};

bool IsEntryLine(const JudgedScreen& screen, std::size_t k) {
  return k >= kHeaderLines && k - kHeaderLines < screen.entry_lines.size();
}

const std::vector<LineEntry>* EntriesOf(const JudgedScreen& screen, std::size_t k) {
  return IsEntryLine(screen, k) ? &screen.entry_lines[k - kHeaderLines] : nullptr;
}

// The control bytes that move the cursor on a terminal, or drop out of
// the line: NUL, BS, TAB, LF, VT, FF, CR and ESC.
constexpr std::string_view kMovingBytes("\x00\x08\x09\x0a\x0b\x0c\x0d\x1b", 8);

bool MovesCursor(const LineEntry& entry) {
  return (entry.key + entry.description).find_first_of(kMovingBytes) != std::string::npos;
}

// The place a finding about screen line k stands at: the first entry of the
// line that overflows its column, else the first whose text holds a byte
// that moves the cursor, else its last entry; the bottom line's is the last
// entry; the header lines' is the title's configuration line.
Finding PlaceOf(const JudgedScreen& screen, std::size_t k) {
  const LintedConfig& linted = *screen.linted;
  const Finding title{linted.file, screen.menu->lines->block_line, ""};
  if (k < kHeaderLines) return title;
  const std::vector<LineEntry>* entries = EntriesOf(screen, k);
  if (entries == nullptr) {
    if (screen.entry_lines.empty()) return title;
    return {screen.text->file, screen.entry_lines.back().back().line, ""};
  }
  for (const LineEntry& entry : *entries)
    if (entry.overflow > 0) return {screen.text->file, entry.line, ""};
  for (const LineEntry& entry : *entries)
    if (MovesCursor(entry)) return {screen.text->file, entry.line, ""};
  return {screen.text->file, entries->back().line, ""};
}

// How a finding about screen line k names the level: the header lines are
// the same at every level.
const std::string& LabelOf(const JudgedScreen& screen, std::size_t k) {
  return k < kHeaderLines ? screen.every_label : screen.label;
}

// What a finding calls screen line k.
std::string LineName(const JudgedScreen& screen, std::size_t k) {
  const std::string which = " (line " + Number(k + 1) + " of the " +
                            screen.menu->lines->name + " menu's screen)";
  if (k == 0) return "the top frame line" + which;
  if (k == kTitleLine) return "the title line" + which;
  if (k < kHeaderLines) return "the rule line" + which;
  if (IsEntryLine(screen, k)) return "this entry's screen line" + which;
  return "the bottom frame line" + which;
}

// A finding told once over the bands: its place and its kind.
struct Told {
  std::set<std::string> keys;
  bool Once(const Finding& place, const std::string& kind) {
    return keys.insert(place.file + ":" + std::to_string(place.line) + ":" + kind).second;
  }
};

// The frame glyphs that stand first and last on screen line k.
struct SideGlyphs {
  char left;
  char right;
  const char* name;  // what they are called
};

SideGlyphs SidesOf(const JudgedScreen& screen, std::size_t k) {
  const shared::FrameSet& f = screen.frame;
  if (k == 0) return {f.top_left, f.top_right, "corner"};
  if (k == kTitleLine || IsEntryLine(screen, k)) return {f.side, f.side, "frame side"};
  if (k < kHeaderLines) return {f.tee_left, f.tee_right, "tee"};
  return {f.bottom_left, f.bottom_right, "corner"};
}

// The first control byte in text that moves the cursor, else the first
// control byte; npos for none.
std::size_t FirstControl(const std::string& text) {
  const std::size_t moving = text.find_first_of(kMovingBytes);
  if (moving != std::string::npos) return moving;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < kFirstPrintable || byte == kDelete) return i;
  }
  return std::string::npos;
}

// A text of screen line k that holds a control byte, and what it is called.
struct LineText {
  const std::string* text;
  std::string name;
};

std::vector<LineText> TextsOf(const JudgedScreen& screen, std::size_t k) {
  std::vector<LineText> texts;
  if (k == kTitleLine) texts.push_back({&screen.menu->block.title, "the title"});
  if (const std::vector<LineEntry>* entries = EntriesOf(screen, k))
    for (const LineEntry& entry : *entries) {
      const std::string of = " of line " + std::to_string(entry.line);
      texts.push_back({&entry.key, "the key" + of});
      texts.push_back({&entry.description, "the description" + of});
    }
  return texts;
}

// What a control byte in the texts of screen line k did; empty when they
// hold none. A byte that moves the cursor is named before one that does not.
std::string ControlCause(const JudgedScreen& screen, std::size_t k) {
  const std::vector<LineText> texts = TextsOf(screen, k);
  for (const bool moving_only : {true, false})
    for (const LineText& text : texts) {
      const std::size_t at = FirstControl(*text.text);
      if (at == std::string::npos) continue;
      const char c = (*text.text)[at];
      if (moving_only && kMovingBytes.find(c) == std::string_view::npos) continue;
      return "moved by " + ControlByteName(static_cast<unsigned char>(c)) + " (" +
             Shown(std::string(1, c)) + ") in " + text.name;
    }
  return std::string();
}

std::string MoveCause(const JudgedScreen& screen, std::size_t k) {
  if (std::string cause = ControlCause(screen, k); !cause.empty()) return cause;
  return "moved by what the terminal made of the line's bytes";
}

// Where the title line's own bytes put its closing side, whatever the
// terminal does with them: column 73 for a title of even length that fits
// the frame.
std::size_t TitleSideColumn(const JudgedScreen& screen) {
  const std::string line = screens::TitleLine(screen.menu->block.title, screen.frame,
                                              screens::PlainColors());
  return line.size() - std::string_view("\r\n").size();
}

void CheckLineEnds(const JudgedScreen& screen, Told* told, std::vector<Finding>* findings) {
  for (std::size_t k = 0; k < screen.shown.lines.size(); ++k) {
    const ScreenLine& line = screen.shown.lines[k];
    const std::size_t rows = line.last_row - line.first_row + 1;
    if (rows == 1 && !line.reaches_last_column) continue;
    const std::string cause = ControlCause(screen, k);
    // The title's own width is told by the configuration checks.
    if (rows > 1 && k == kTitleLine && cause.empty()) continue;
    Finding finding = PlaceOf(screen, k);
    if (rows > 1) {
      if (!told->Once(finding, "wraps")) continue;
      finding.message = LabelOf(screen, k) + " " + LineName(screen, k) + " takes " +
                        Number(rows) + " lines of the terminal: " +
                        (cause.empty() ? "it is wider than the terminal's " +
                                             Number(terminal::kTerminalColumns) +
                                             " columns, which wraps it"
                                       : cause);
    } else {
      if (!told->Once(finding, "column 80")) continue;
      finding.message = LabelOf(screen, k) + " " + LineName(screen, k) + " reaches column " +
                        Number(terminal::kTerminalColumns) +
                        ": a terminal that wraps at once (SyncTERM-like) adds a "
                        "blank line after it";
    }
    findings->push_back(std::move(finding));
  }
}

// Where the glyph stands on the row, counted from 1, looking from the left
// or from the right; 0 when it is not there.
std::size_t ColumnOf(const CellRow& row, char32_t glyph, bool from_right) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    const std::size_t c = from_right ? row.size() - 1 - i : i;
    if (row[c].written && row[c].character == glyph) return c + 1;
  }
  return 0;
}

void CheckSide(const JudgedScreen& screen, std::size_t k, bool right, char glyph,
               const char* name, Told* told, std::vector<Finding>* findings) {
  const ScreenLine& line = screen.shown.lines[k];
  const CellRow& row = line.first_cells;
  std::size_t overflow = 0;
  if (right)
    if (const std::vector<LineEntry>* entries = EntriesOf(screen, k))
      for (const LineEntry& entry : *entries) overflow += entry.overflow;
  const std::size_t expected = right ? kRightSideColumn : kLeftSideColumn;
  const char32_t character = screen.glyphs->characters[static_cast<unsigned char>(glyph)];
  const auto stands_at = [&](std::size_t column) {
    return column <= row.size() && row[column - 1].written && row[column - 1].character == character;
  };
  if (stands_at(expected)) return;
  // An entry wider than its column moves the right side, and a title of
  // odd length or past the frame the title line's; the level checks and
  // the configuration checks tell those already.
  if (overflow > 0 && stands_at(expected + overflow)) return;
  if (right && k == kTitleLine && stands_at(TitleSideColumn(screen))) return;
  Finding finding = PlaceOf(screen, k);
  const std::string side = std::string(right ? "right " : "left ") + name;
  if (!told->Once(finding, side)) return;
  const std::size_t column = ColumnOf(row, character, right);
  finding.message = LabelOf(screen, k) + " the " + side + " of " + LineName(screen, k) +
                    (column == 0 ? " is not on its line"
                                 : " stands in column " + Number(column)) +
                    ", not in column " + Number(expected) + ": " + MoveCause(screen, k);
  findings->push_back(std::move(finding));
}

void CheckFrame(const JudgedScreen& screen, Told* told, std::vector<Finding>* findings) {
  if (!screen.frame.framed) return;
  for (std::size_t k = 0; k < screen.shown.lines.size(); ++k) {
    const SideGlyphs sides = SidesOf(screen, k);
    CheckSide(screen, k, false, sides.left, sides.name, told, findings);
    const ScreenLine& line = screen.shown.lines[k];
    // A line that wraps is told as such; its right side is elsewhere.
    if (line.last_row == line.first_row)
      CheckSide(screen, k, true, sides.right, sides.name, told, findings);
  }
}

// The screen line whose line end makes the terminal scroll first: the
// terminal's last line.
std::size_t FirstScrollingLine(const JudgedScreen& screen) {
  return static_cast<std::size_t>(screen.shown.height) - 1;
}

}  // namespace

stop::Failure CheckScreensOnTerminal(const LintedConfig& linted, const LintMenu& menu,
                                     const DefinitionText& text, const LintLevel& level,
                                     terminal::CallerTerminal* terminal,
                                     std::vector<Finding>* out) {
  const shared::MenuKind& kind = *menu.lines->kind;
  const shared::FrameSet frame = screens::ResolveMenuStyle(menu.block).frame;
  std::vector<Finding> findings;
  Told told;
  stop::Failure failure = stop::NoFailure();
  Finding scrolls;
  std::string first_phrase;
  std::string highest_scroll;
  for (const JudgedLevel& judged : JudgedLevels(text, kind, level)) {
    screens::ScreenPair composed;
    failure = screens::ComposeScreensFromLines(kind, menu.block, text.lines, judged.text,
                                               &composed);
    if (failure) break;
    JudgedScreen screen{&linted, &menu, &text, &terminal->glyphs(), frame, judged.label,
                        level.given ? judged.label : "at every level",
                        terminal->Render(composed.color.bytes, terminal::Readback::kLines),
                        EntryLines(text, kind, frame, screens::NumberValue(judged.text))};
    CheckLineEnds(screen, &told, &findings);
    CheckFrame(screen, &told, &findings);
    const std::string phrase = terminal::ScrollPhrase(screen.shown);
    if (phrase.empty()) continue;
    if (scrolls.message.empty()) {
      first_phrase = phrase;
      scrolls = PlaceOf(screen, FirstScrollingLine(screen));
      const std::string from =
          level.given ? judged.label : "from level " + judged.text + " up";
      scrolls.message = from + " the " + menu.lines->name + " menu's screen is " +
                        phrase + " before the caller reads it";
    } else {
      highest_scroll = phrase == first_phrase ? "" : judged.label + ", " + phrase;
    }
  }
  if (!highest_scroll.empty()) scrolls.message += "; " + highest_scroll;
  if (!scrolls.message.empty()) findings.push_back(std::move(scrolls));
  Append(out, std::move(findings));
  return failure;
}

}  // namespace talvorik::lint
