// What a caller's terminal shows, and the lint's judgement of it. One input
// is shown on the terminal as a screen of its own (its bytes after the
// first two), and is also the main menu's definition file of a small board
// whose screens the lint judges, for every band of levels and at one level.
//
// Input layout (missing bytes read as 0):
//   byte 0    the terminal's lines, 1 + byte % 40
//   byte 1    the board's frame style: NONE, SINGLE or DOUBLE (byte % 3),
//             and with bit 2 the title "Odd title" instead of "Fuzz Menu"
//   the rest  the screen, and the definition file
//
// What must hold:
//   - every row has 80 cells, no written cell holds a control character,
//     every foreground is one of the eight; no more rows scrolled away than
//     there are; one screen line per CR LF (and one for bytes after the
//     last), each on rows in order;
//   - the lines read back alone (for a screen whose only escape sequences
//     set colours, put together from the shapes of its lines) stand where
//     the screen read back whole puts them;
//   - for a screen of printable bytes and CR LF only, each line stands on
//     its first row as its characters, wraps every 80 columns and reaches
//     column 80 exactly when it is 80 bytes or longer;
//   - a terminal that showed the screen before shows it as a fresh one;
//   - the view's text holds no escape sequence but its own colour
//     sequences and no control byte but LF; its page no control byte at all;
//   - the lint's screen findings stand at a line of the files they name and
//     say what they say in printable ASCII.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "lint/lint_readers.h"
#include "lint/screen_checks.h"
#include "terminal/caller_screen.h"
#include "terminal/cp437_glyphs.h"
#include "view/html_page.h"
#include "view/screen_text.h"

namespace {

namespace terminal = talvorik::terminal;
using namespace talvorik::lint;
using fuzz::Require;

constexpr int kMostRows = 40;
constexpr const char* kStyles[] = {"NONE", "SINGLE", "DOUBLE"};
constexpr std::size_t kColumns = terminal::kTerminalColumns;

const terminal::Cp437Glyphs& Glyphs() {
  static const terminal::Cp437Glyphs glyphs = [] {
    terminal::Cp437Glyphs loaded;
    terminal::LoadCp437Glyphs(&loaded);
    return loaded;
  }();
  return glyphs;
}

// The screen split at every CR LF; the part after the last CR LF comes
// last (empty when the screen ends in CR LF).
std::vector<std::string> SplitCrLf(std::string_view screen) {
  std::vector<std::string> parts;
  for (std::size_t end; (end = screen.find("\r\n")) != std::string_view::npos;) {
    parts.emplace_back(screen.substr(0, end));
    screen.remove_prefix(end + 2);
  }
  parts.emplace_back(screen);
  return parts;
}

bool IsPlain(std::string_view screen) {
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const auto byte = static_cast<unsigned char>(screen[i]);
    if (byte == '\r' && i + 1 < screen.size() && screen[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

void CheckCells(const terminal::CallerScreen& shown, std::string_view screen) {
  Require(shown.scrolled <= shown.rows.size(), "more rows scrolled away than shown");
  Require(shown.filled == shown.rows.size(), "the filled rows are not the rows read back");
  for (const terminal::CellRow& row : shown.rows) {
    Require(row.size() == kColumns, "a row without 80 cells");
    for (const terminal::Cell& cell : row) {
      Require(cell.foreground >= 0 && cell.foreground <= 7, "a foreground outside 0 to 7");
      Require(!cell.written || (cell.character >= 0x20 && cell.character != 0x7F),
              "a control character in a cell");
    }
  }
  const std::vector<std::string> parts = SplitCrLf(screen);
  const std::size_t lines = parts.size() - (parts.back().empty() ? 1 : 0);
  Require(shown.lines.size() == lines, "not one screen line per CR LF");
  for (const terminal::ScreenLine& line : shown.lines)
    Require(line.first_row <= line.last_row, "a line ending above its start");
}

// The lines read back alone are where the whole read back puts them.
void CheckLinesAlone(const terminal::CallerScreen& shown, const terminal::CallerScreen& lines) {
  Require(lines.rows.empty() && lines.filled == shown.filled && lines.scrolled == shown.scrolled &&
              lines.lines.size() == shown.lines.size(),
          "the lines alone are read back otherwise");
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    const terminal::ScreenLine& line = lines.lines[i];
    Require(line.first_row == shown.lines[i].first_row &&
                line.last_row == shown.lines[i].last_row &&
                line.reaches_last_column == shown.lines[i].reaches_last_column,
            "a line read back alone went elsewhere");
    Require(line.first_cells.size() == kColumns, "a line's first row without 80 cells");
  }
}

// A screen of printable bytes and CR LF, on a model of an 80-column
// terminal that wraps only when a character comes after column 80.
void CheckPlainScreen(const terminal::CallerScreen& shown, std::string_view screen) {
  const std::vector<std::string> parts = SplitCrLf(screen);
  for (std::size_t i = 0; i < shown.lines.size(); ++i) {
    const std::string& bytes = parts[i];
    const terminal::ScreenLine& line = shown.lines[i];
    const std::size_t rows = bytes.empty() ? 1 : (bytes.size() + kColumns - 1) / kColumns;
    Require(line.last_row - line.first_row + 1 == rows, "a plain line wraps otherwise");
    Require(line.reaches_last_column == (bytes.size() >= kColumns),
            "a plain line reaches column 80 otherwise");
    for (std::size_t c = 0; c < kColumns; ++c) {
      const terminal::Cell& cell = line.first_cells[c];
      if (c < bytes.size())
        Require(cell.written && cell.character ==
                                    Glyphs().characters[static_cast<unsigned char>(bytes[c])],
                "a plain line's character is not its byte's glyph");
      else
        Require(!cell.written, "a cell written past a plain line's end");
    }
  }
}

bool SameCells(const terminal::CellRow& a, const terminal::CellRow& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t c = 0; c < a.size(); ++c)
    if (a[c].character != b[c].character || a[c].foreground != b[c].foreground ||
        a[c].bold != b[c].bold || a[c].written != b[c].written)
      return false;
  return true;
}

// A terminal that showed the screen before shows it again as a fresh one.
void CheckReusedTerminal(const terminal::CallerScreen& fresh, std::string_view screen, int rows) {
  terminal::CallerTerminal reused(Glyphs(), rows);
  (void)reused.Render(screen);
  const terminal::CallerScreen again = reused.Render(screen);
  Require(again.scrolled == fresh.scrolled && again.filled == fresh.filled &&
              again.rows.size() == fresh.rows.size() && again.lines.size() == fresh.lines.size(),
          "a reused terminal shows the screen otherwise");
  for (std::size_t r = 0; r < fresh.rows.size(); ++r)
    Require(SameCells(again.rows[r], fresh.rows[r]), "a reused terminal's row differs");
  for (std::size_t i = 0; i < fresh.lines.size(); ++i)
    Require(again.lines[i].first_row == fresh.lines[i].first_row &&
                again.lines[i].last_row == fresh.lines[i].last_row &&
                again.lines[i].reaches_last_column == fresh.lines[i].reaches_last_column &&
                again.lines[i].first_cells.empty(),
            "a reused terminal puts a line elsewhere");
}

void CheckViewForms(const terminal::CallerScreen& shown) {
  static const std::regex kViewColor("\x1b\\[0(;1)?(;3[0-7])?m");
  const std::string text =
      std::regex_replace(talvorik::view::ScreenText(shown), kViewColor, "");
  for (char c : text)
    Require(c == '\n' || static_cast<unsigned char>(c) >= 0x20,
            "the view's text holds an escape sequence or control byte it did not make");
  for (char c : talvorik::view::ScreenPage(Glyphs(), "fuzz", shown)) {
    const auto byte = static_cast<unsigned char>(c);
    Require(byte == '\n' || (byte >= 0x20 && byte != 0x7F), "a control byte in the page");
  }
}

std::string BoardConfig(unsigned style_byte) {
  const std::vector<std::string> lines = {
      "menus/", "screens/", "MAIN", "N", "N",
      (style_byte & 4) ? "Odd title" : "Fuzz Menu", kStyles[style_byte % 3],
      "YELLOW", "LTBLUE", "LTCYAN", "WHITE", "GREY",
      "File", "SINGLE", "WHITE", "GREEN", "LTGREEN", "YELLOW", "BROWN",
      "Message", "NONE", "PINK", "RED", "CYAN", "LTCYAN", "BLUE", "N", "1"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool IsPrintableAscii(const std::string& text) {
  for (char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return !text.empty();
}

void JudgeBoard(void*) {
  LintedConfig linted;
  Require(ReadLintedConfig("talvorik.cfg", &linted) == 0, "the board's configuration");
  for (const talvorik::shared::RunMenu& menu : talvorik::shared::MenusOfRun(linted.config)) {
    DefinitionText text;
    Require(ReadDefinitionText(linted.config, *menu.kind, &text).ok(),
            "the board's definition file");
    terminal::CallerTerminal caller_terminal(Glyphs(), terminal::kDefaultTerminalRows);
    for (const LintLevel& level : {LintLevel{}, LintLevel{true, "255", "255"}}) {
      std::vector<Finding> findings;
      CheckScreensOnTerminal(linted, menu, text, level, &caller_terminal, &findings);
      for (const Finding& finding : findings) {
        const bool in_definitions = finding.file == text.file && finding.line >= 1 &&
                                    static_cast<std::size_t>(finding.line) <= text.lines.size();
        const bool at_title =
            finding.file == linted.file && finding.line == ConfigLinesOf(*menu.kind).block_line;
        Require(in_definitions || at_title, "a screen finding at no line of its file");
        Require(IsPrintableAscii(finding.message), "a screen finding that is not printable ASCII");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int rows = 1 + (size > 0 ? data[0] : 0) % kMostRows;
  const unsigned style = size > 1 ? data[1] : 0;
  const std::string_view screen(reinterpret_cast<const char*>(data) + (size > 2 ? 2 : size),
                                size > 2 ? size - 2 : 0);

  const terminal::CallerScreen shown = terminal::CallerTerminal(Glyphs(), rows).Render(screen);
  const terminal::CallerScreen lines =
      terminal::CallerTerminal(Glyphs(), rows).Render(screen, terminal::Readback::kLines);
  CheckCells(shown, screen);
  CheckLinesAlone(shown, lines);
  if (IsPlain(screen)) CheckPlainScreen(lines, screen);
  CheckViewForms(shown);
  CheckReusedTerminal(shown, screen, rows);

  fuzz::ScratchDir dir("terminal");
  ::mkdir((dir / "menus").c_str(), 0755);
  ::mkdir((dir / "screens").c_str(), 0755);
  fuzz::WriteOrFail(dir / "talvorik.cfg", BoardConfig(style));
  fuzz::WriteOrFail(dir / "menus/SFMAIN.MNU", screen);
  fuzz::RunInDirectory(dir.path(), JudgeBoard, nullptr);
  return 0;
}
