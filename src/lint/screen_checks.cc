#include "lint/screen_checks.h"

#include <cstdint>
#include <set>
#include <string_view>

#include "lint/terminal_bytes.h"
#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/entry_widths.h"
#include "screens/level_bands.h"
#include "screens/screen_composition.h"
#include "screens/screen_style.h"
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

// Where the frame's left side stands, counted from 1: after the indent of
// a framed line; the right one stands where the top line puts its corner.
constexpr std::size_t kLeftSideColumn = screens::kFramedLineIndent + 1;

constexpr std::int64_t kLowestLevel = screens::kLowestNumber;
constexpr std::int64_t kHighestLevel = screens::kHighestNumber;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// A level at which the screens are judged: one level, or the lowest level of
// a band, whose screen stands for the band's.
struct JudgedLevel {
  std::string text;    // the level text the screen is composed for
  std::int16_t value;  // its number
  bool given;          // the level given, not a band's
  std::int16_t high;   // a band's highest level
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

// How findings name a level: "at level 20", "at levels 10 to 19".
std::string LabelOf(const JudgedLevel& judged) {
  if (judged.given) return "at level " + Shown(judged.text);
  screens::LevelBand band;
  band.low = judged.value;
  band.high = judged.high;
  return BandLabel(band);
}

std::vector<JudgedLevel> JudgedLevels(const DefinitionText& text, const shared::MenuKind& kind,
                                      const LintLevel& level) {
  if (level.given) return {{level.text, screens::NumberValue(level.text), true, 0}};
  std::vector<JudgedLevel> levels;
  for (const screens::LevelBand& band : screens::LevelBands(text.lines, kind))
    levels.push_back({std::to_string(band.low), band.low, false, band.high});
  return levels;
}

// An entry of a screen line, as the screen writer lays it out.
struct LineEntry {
  int line = 0;  // its definition line, counted from 1
  std::string key;
  std::string description;
  std::size_t overflow = 0;  // columns past its column's room
};

// The room of an entry in each form the layout gives it (left, right, or
// alone), under one frame: the width of the entry with no key and no
// description.
struct EntryRooms {
  std::size_t room[2][2];  // [opens a line][stands alone]
};

EntryRooms RoomsOf(const shared::FrameSet& frame) {
  EntryRooms rooms{};
  for (const bool opens : {false, true})
    for (const bool alone : {false, true}) {
      const shared::LayoutState layout{opens ? shared::kLeftColumn : shared::kRightColumn,
                                       alone ? shared::kLastEntry : shared::kNotLastEntry};
      rooms.room[opens][alone] =
          screens::EntryBytes("", "", frame, screens::PlainColors(), layout).size();
    }
  return rooms;
}

LineEntry EntryOf(const DefinitionText& text, const screens::ComposedEntry& composed,
                  const shared::FrameSet& frame, const EntryRooms& rooms) {
  const std::string& line = text.lines[composed.line];
  const shared::LayoutState& layout = composed.layout;
  LineEntry entry{static_cast<int>(composed.line + 1), screens::CommandKey(line),
                  screens::CommandDescription(line), 0};
  const std::size_t width =
      screens::EntryBytes(entry.key, entry.description, frame, screens::PlainColors(), layout)
          .size();
  const std::size_t room = rooms.room[shared::OpensLine(layout)][shared::StandsAlone(layout)];
  entry.overflow = width > room ? width - room : 0;
  return entry;
}

// The entries of each entry line of a composed screen, left to right: a
// line begins with every entry that opens one.
std::vector<std::vector<LineEntry>> EntryLinesOf(const DefinitionText& text,
                                                 const screens::ComposedScreens& composed,
                                                 const shared::FrameSet& frame,
                                                 const EntryRooms& rooms) {
  std::vector<std::vector<LineEntry>> lines;
  for (const screens::ComposedEntry& entry : composed.entries) {
    if (shared::OpensLine(entry.layout)) lines.emplace_back();
    lines.back().push_back(EntryOf(text, entry, frame, rooms));
  }
  return lines;
}

// What the judge of one level's screen knows of it beyond its lines.
struct JudgedScreen {
  const LintedConfig* linted;
  const LintMenu* menu;
  const DefinitionText* text;
  const terminal::Cp437Glyphs* glyphs;
  const shared::FrameSet* frame;
  const JudgedLevel* level;
  const std::string* every_label;  // for the header lines, the same at every level
  // The entries of the screen's last entry line; nullptr when it lists none.
  const std::vector<LineEntry>* last_entries;
};

// One line of the screen, k counted from 0, as the terminal showed it.
struct JudgedLine {
  std::size_t k = 0;
  const ScreenLine* shown = nullptr;
  // The entries of an entry line; nullptr for the header and bottom lines.
  const std::vector<LineEntry>* entries = nullptr;
};

// The control bytes that move the cursor on a terminal, or drop out of
// the line: NUL, BS, TAB, LF, VT, FF, CR, ESC and DEL.
constexpr std::string_view kMovingBytes("\x00\x08\x09\x0a\x0b\x0c\x0d\x1b\x7f", 9);

bool MovesCursor(const LineEntry& entry) {
  return (entry.key + entry.description).find_first_of(kMovingBytes) != std::string::npos;
}

// The place a finding about a screen line stands at: the first entry of the
// line that overflows its column, else the first whose text holds a byte
// that moves the cursor, else its last entry; the bottom line's is the last
// entry; the header lines' is the title's configuration line.
Finding PlaceOf(const JudgedScreen& screen, const JudgedLine& line) {
  const LintedConfig& linted = *screen.linted;
  Finding title{linted.file, screen.menu->lines->block_line, ""};
  if (line.k < kHeaderLines) return title;
  const std::vector<LineEntry>* entries = line.entries;
  if (entries == nullptr) {
    if (screen.last_entries == nullptr) return title;
    return {screen.text->file, screen.last_entries->back().line, ""};
  }
  for (const LineEntry& entry : *entries)
    if (entry.overflow > 0) return {screen.text->file, entry.line, ""};
  for (const LineEntry& entry : *entries)
    if (MovesCursor(entry)) return {screen.text->file, entry.line, ""};
  return {screen.text->file, entries->back().line, ""};
}

// How a finding about a screen line names the level: the header lines are
// the same at every level.
std::string LabelOf(const JudgedScreen& screen, const JudgedLine& line) {
  return line.k < kHeaderLines ? *screen.every_label : LabelOf(*screen.level);
}

// What a finding calls a screen line.
std::string LineName(const JudgedScreen& screen, const JudgedLine& line) {
  const std::size_t k = line.k;
  const std::string which =
      " (line " + std::to_string(k + 1) + " of the " + screen.menu->lines->name + " menu's screen)";
  if (k == 0) return "the top frame line" + which;
  if (k == kTitleLine) return "the title line" + which;
  if (k < kHeaderLines) return "the rule line" + which;
  if (line.entries != nullptr) return "this entry's screen line" + which;
  return "the bottom frame line" + which;
}

// A finding told once over the bands: its place and its kind.
struct Told {
  std::set<std::string> keys;
  bool Once(const Finding& place, const std::string& kind) {
    return keys.insert(place.file + ":" + std::to_string(place.line) + ":" + kind).second;
  }
};

// The frame glyphs that stand first and last on a screen line.
struct SideGlyphs {
  char left;
  char right;
  const char* name;  // what they are called
};

SideGlyphs SidesOf(const JudgedScreen& screen, const JudgedLine& line) {
  const shared::FrameSet& f = *screen.frame;
  if (line.k == 0) return {f.top_left, f.top_right, "corner"};
  if (line.k == kTitleLine || line.entries != nullptr) return {f.side, f.side, "frame side"};
  if (line.k < kHeaderLines) return {f.tee_left, f.tee_right, "tee"};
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

// A text of a screen line that holds a control byte, and what it is called.
struct LineText {
  const std::string* text;
  std::string name;
};

std::vector<LineText> TextsOf(const JudgedScreen& screen, const JudgedLine& line) {
  std::vector<LineText> texts;
  if (line.k == kTitleLine) texts.push_back({&screen.menu->block.title, "the title"});
  if (line.entries != nullptr)
    for (const LineEntry& entry : *line.entries) {
      const std::string of = " of line " + std::to_string(entry.line);
      texts.push_back({&entry.key, "the key" + of});
      texts.push_back({&entry.description, "the description" + of});
    }
  return texts;
}

// What a control byte in the texts of a screen line did; empty when they
// hold none. A byte that moves the cursor is named before one that does not.
std::string ControlCause(const JudgedScreen& screen, const JudgedLine& line) {
  const std::vector<LineText> texts = TextsOf(screen, line);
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

std::string MoveCause(const JudgedScreen& screen, const JudgedLine& line) {
  if (std::string cause = ControlCause(screen, line); !cause.empty()) return cause;
  return "moved by what the terminal made of the line's bytes";
}

// Where the title line's own bytes put its closing side, whatever the
// terminal does with them: column 73 for a title of even length that fits
// the frame.
std::size_t TitleSideColumn(const JudgedScreen& screen) {
  return screens::LastColumn(
      screens::TitleLine(screen.menu->block.title, *screen.frame, screens::PlainColors()));
}

// Where the right side stands: as the top line puts its corner.
std::size_t RightSideColumn(const JudgedScreen& screen) {
  return screens::LastColumn(screens::TopLine(*screen.frame, screens::PlainColors()));
}

void CheckLineEnd(const JudgedScreen& screen, const JudgedLine& judged, Told* told,
                  std::vector<Finding>* findings) {
  const ScreenLine& line = *judged.shown;
  const std::size_t rows = line.last_row - line.first_row + 1;
  if (rows == 1 && !line.reaches_last_column) return;
  const std::string cause = ControlCause(screen, judged);
  // The title's own width is told by the configuration checks.
  if (rows > 1 && judged.k == kTitleLine && cause.empty()) return;
  Finding finding = PlaceOf(screen, judged);
  if (rows > 1) {
    if (!told->Once(finding, "wraps")) return;
    finding.message =
        LabelOf(screen, judged) + " " + LineName(screen, judged) + " takes " +
        std::to_string(rows) + " lines of the terminal: " +
        (cause.empty() ? "it is wider than the terminal's " +
                             std::to_string(terminal::kTerminalColumns) + " columns, which wraps it"
                       : cause);
  } else {
    if (!told->Once(finding, "column 80")) return;
    finding.message = LabelOf(screen, judged) + " " + LineName(screen, judged) +
                      " reaches column " + std::to_string(terminal::kTerminalColumns) +
                      ": a terminal that wraps at once (SyncTERM-like) adds a "
                      "blank line after it";
  }
  findings->push_back(std::move(finding));
}

// Where the glyph stands on the row, counted from 1, looking from the left
// or from the right; 0 when it is not there. From the right it is looked
// for right of the left side only, which may be the same glyph.
std::size_t ColumnOf(const CellRow& row, char32_t glyph, bool from_right) {
  const auto stands_at = [&](std::size_t column) {
    return row[column - 1].written && row[column - 1].character == glyph;
  };
  if (from_right) {
    for (std::size_t column = row.size(); column > kLeftSideColumn; --column)
      if (stands_at(column)) return column;
    return 0;
  }
  for (std::size_t column = 1; column <= row.size(); ++column)
    if (stands_at(column)) return column;
  return 0;
}

void CheckSide(const JudgedScreen& screen, const JudgedLine& judged, bool right, char glyph,
               const char* name, Told* told, std::vector<Finding>* findings) {
  const CellRow& row = judged.shown->first_cells;
  std::size_t overflow = 0;
  if (right && judged.entries != nullptr)
    for (const LineEntry& entry : *judged.entries) overflow += entry.overflow;
  const std::size_t expected = right ? RightSideColumn(screen) : kLeftSideColumn;
  const char32_t character = screen.glyphs->characters[static_cast<unsigned char>(glyph)];
  const auto stands_at = [&](std::size_t column) {
    return column <= row.size() && row[column - 1].written &&
           row[column - 1].character == character;
  };
  if (stands_at(expected)) return;
  // An entry wider than its column moves the right side, and a title of
  // odd length or past the frame the title line's; the level checks and
  // the configuration checks tell those already.
  if (overflow > 0 && stands_at(expected + overflow)) return;
  if (right && judged.k == kTitleLine && stands_at(TitleSideColumn(screen))) return;
  Finding finding = PlaceOf(screen, judged);
  const std::string side = std::string(right ? "right " : "left ") + name;
  if (!told->Once(finding, side)) return;
  const std::size_t column = ColumnOf(row, character, right);
  finding.message =
      LabelOf(screen, judged) + " the " + side + " of " + LineName(screen, judged) +
      (column == 0 ? " is not on its line" : " stands in column " + std::to_string(column)) +
      ", not in column " + std::to_string(expected) + ": " + MoveCause(screen, judged);
  findings->push_back(std::move(finding));
}

void CheckFrameLine(const JudgedScreen& screen, const JudgedLine& judged, Told* told,
                    std::vector<Finding>* findings) {
  if (!screen.frame->framed) return;
  const SideGlyphs sides = SidesOf(screen, judged);
  CheckSide(screen, judged, false, sides.left, sides.name, told, findings);
  // A line that wraps is told as such; its right side is elsewhere.
  if (judged.shown->last_row == judged.shown->first_row)
    CheckSide(screen, judged, true, sides.right, sides.name, told, findings);
}

// The lines of one level's screen judged, in the order a caller reads
// them: first whether each reaches column 80 or wraps, then its frame.
void CheckLines(const JudgedScreen& screen, const std::vector<JudgedLine>& lines, Told* told,
                std::vector<Finding>* findings) {
  for (const JudgedLine& line : lines) CheckLineEnd(screen, line, told, findings);
  for (const JudgedLine& line : lines) CheckFrameLine(screen, line, told, findings);
}

// What scrolls away over the levels, told once for the menu: from the
// first level whose screen scrolls, and what the last one's does when it
// differs.
struct ScrollTold {
  Finding scrolls;
  CallerScreen first;  // its rows; nothing when scrolls has no message
  CallerScreen last;
  const JudgedLevel* last_level = nullptr;

  // Takes the screen of one level in; place is the line whose line end
  // makes the terminal scroll first (the terminal's last line).
  void Note(const CallerScreen& shown, const JudgedScreen& screen, const JudgedLine& place,
            const JudgedLevel& judged, const LintLevel& level) {
    if (shown.scrolled == 0) return;
    if (scrolls.message.empty()) {
      first = CallerScreen{shown.height, shown.filled, {}, shown.scrolled, 0, {}};
      scrolls = PlaceOf(screen, place);
      const std::string from = level.given ? LabelOf(judged) : "from level " + judged.text + " up";
      scrolls.message = from + " the " + screen.menu->lines->name + " menu's screen is " +
                        terminal::ScrollPhrase(first) + " before the caller reads it";
    } else {
      last = CallerScreen{shown.height, shown.filled, {}, shown.scrolled, 0, {}};
      last_level = &judged;
    }
  }

  void AppendTo(std::vector<Finding>* findings) {
    if (scrolls.message.empty()) return;
    // The words of a screen are the same when its rows are.
    if (last_level != nullptr && (last.filled != first.filled || last.scrolled != first.scrolled))
      scrolls.message += "; " + LabelOf(*last_level) + ", " + terminal::ScrollPhrase(last);
    findings->push_back(std::move(scrolls));
  }
};

// The line whose line end makes the terminal scroll first: the terminal's
// last line.
std::size_t FirstScrollingLine(const terminal::CallerTerminal& terminal) {
  return static_cast<std::size_t>(terminal.height()) - 1;
}

// What every screen of the menu shares: its frame, colours and header.
struct MenuScreens {
  const LintedConfig* linted;
  const LintMenu* menu;
  const DefinitionText* text;
  const LintLevel* level;
  screens::MenuStyle style;
  std::string every_label;  // how the header lines' findings name the level
  EntryRooms rooms;
};

// Every level's screen composed by the generator and shown on the
// terminal, line after line judged.
void JudgeScreens(const MenuScreens& menu, const std::vector<JudgedLevel>& levels,
                  terminal::CallerTerminal* terminal, std::vector<Finding>* findings) {
  const shared::MenuKind& kind = *menu.menu->lines->kind;
  Told told;
  ScrollTold scroll;
  for (const JudgedLevel& judged : levels) {
    const screens::ComposedScreens composed =
        screens::ComposeScreens(kind, menu.menu->block, menu.text->lines, judged.text);
    const CallerScreen shown = terminal->Render(composed.color, terminal::Readback::kLines);
    const std::vector<std::vector<LineEntry>> entries =
        EntryLinesOf(*menu.text, composed, menu.style.frame, menu.rooms);
    const JudgedScreen screen{menu.linted,       menu.menu,
                              menu.text,         &terminal->glyphs(),
                              &menu.style.frame, &judged,
                              &menu.every_label, entries.empty() ? nullptr : &entries.back()};
    const auto line_at = [&](std::size_t k) {
      JudgedLine line{k, k < shown.lines.size() ? &shown.lines[k] : nullptr, nullptr};
      if (k >= kHeaderLines && k - kHeaderLines < entries.size())
        line.entries = &entries[k - kHeaderLines];
      return line;
    };
    std::vector<JudgedLine> lines;
    for (std::size_t k = 0; k < shown.lines.size(); ++k) lines.push_back(line_at(k));
    CheckLines(screen, lines, &told, findings);
    scroll.Note(shown, screen, line_at(FirstScrollingLine(*terminal)), judged, *menu.level);
  }
  scroll.AppendTo(findings);
}

}  // namespace

void CheckScreensOnTerminal(const LintedConfig& linted, const LintMenu& menu,
                            const DefinitionText& text, const LintLevel& level,
                            terminal::CallerTerminal* terminal, std::vector<Finding>* out) {
  const screens::MenuStyle style = screens::ResolveMenuStyle(menu.block);
  const MenuScreens screens{&linted,
                            &menu,
                            &text,
                            &level,
                            style,
                            level.given ? "at level " + Shown(level.text) : "at every level",
                            RoomsOf(style.frame)};
  JudgeScreens(screens, JudgedLevels(text, *menu.lines->kind, level), terminal, out);
}

}  // namespace talvorik::lint
