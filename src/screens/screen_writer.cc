#include "screens/screen_writer.h"

#include "file/file.h"
#include "file/text_reader.h"
#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/entry_widths.h"
#include "stop/failure_stop.h"

namespace talvorik::screens {

namespace {

constexpr std::size_t kFrameInside = 66;
const std::string kIndent(5, ' ');

// A gap around the title: width spaces, never fewer than one.
std::string TitleGap(long width) {
  return std::string(static_cast<std::size_t>(width > 1 ? width : 1), ' ');
}

// A frame line: five spaces, the opening glyph, the filler along the inside
// of the frame, and the closing glyph, each glyph in the frame colour.
std::string FrameLine(char first, char filler, char last,
                      const ScreenColors& colors) {
  return kIndent + colors.frame + first + std::string(kFrameInside, filler) +
         colors.frame + last;
}

// Where one screen's own file operations report their failures.
struct ScreenLocations {
  stop::CodeLocation create, top, title, rule, close_header;
  stop::CodeLocation open_bottom, bottom, close_bottom;
};

constexpr ScreenLocations kColorLocations{
    stop::kColorCreate,      stop::kColorWriteTop,   stop::kColorWriteTitle,
    stop::kColorWriteRule,   stop::kColorCloseHeader, stop::kColorOpenBottom,
    stop::kColorWriteBottom, stop::kColorCloseBottom};

constexpr ScreenLocations kPlainLocations{
    stop::kPlainCreate,      stop::kPlainWriteTop,    stop::kPlainWriteTitle,
    stop::kPlainWriteRule,   stop::kPlainCloseHeader, stop::kPlainOpenBottom,
    stop::kPlainWriteBottom, stop::kPlainCloseBottom};

// Starts a screen, replacing any file of its name, with its header.
void WriteHeader(ScreenTarget* screen, const std::string& title,
                 const shared::FrameSet& frame, const ScreenColors& colors,
                 const ScreenLocations& at) {
  StartScreen(screen, at.create);
  AddToScreen(screen, TopLine(frame, colors), at.top);
  AddToScreen(screen, TitleLine(title, frame, colors), at.title);
  AddToScreen(screen, RuleLine(frame, colors), at.rule);
  CloseScreen(screen, at.close_header);
}

// Reopens a screen and finishes it: the open line, if any, and the bottom.
void WriteFooter(ScreenTarget* screen, const shared::LayoutState& layout,
                 const shared::FrameSet& frame, const ScreenColors& colors,
                 const ScreenLocations& at) {
  ReopenScreen(screen, at.open_bottom);
  AddToScreen(screen,
              OpenLineEnd(layout, frame, colors) + BottomLine(frame, colors),
              at.bottom);
  CloseScreen(screen, at.close_bottom);
}

// Opens the menu's definition file, as the scan reads it.
void OpenDefinitions(const shared::MenuKind& kind, const std::string& menu_dir,
                     file::TextReader* reader) {
  stop::CheckFile(file::OpenTextReader(file::CutFileName(DefinitionFileName(menu_dir, kind)), reader),
            stop::kDefinitionOpen);
}

// Reads the next line of a definition file into *line; false at its end.
bool NextDefinitionLine(file::TextReader& reader, std::string* line) {
  bool at_end = false;
  stop::CheckFile(file::AtTextEnd(reader, &at_end), stop::kDefinitionEndTest);
  if (at_end) return false;
  stop::CheckFile(file::ReadTextLine(reader, kDefinitionLineLimit, line), stop::kDefinitionRead);
  return true;
}

// Reads the definition file and hands every line open to user_level to
// WriteEntry, alternating the columns.
void ScanDefinitions(const shared::MenuKind& kind, const std::string& menu_dir,
                     std::int16_t user_level, const ScreenColors& colors,
                     const shared::FrameSet& frame, shared::LayoutState* layout,
                     ScreenPair* screens) {
  file::TextReader reader;
  OpenDefinitions(kind, menu_dir, &reader);
  std::string line;
  while (NextDefinitionLine(reader, &line)) {
    if (!SelectsLine(line, kind, user_level)) continue;
    bool at_end = false;
    stop::CheckFile(file::AtTextEnd(reader, &at_end), stop::kDefinitionLastTest);
    MoveToNextEntry(at_end, layout);
    WriteEntry(screens, line, colors, frame, *layout);
  }
  stop::CheckFile(file::CloseTextReader(reader), stop::kDefinitionClose);
}

}  // namespace

std::string DefinitionFileName(const std::string& menu_dir,
                               const shared::MenuKind& kind) {
  return menu_dir + kind.definition_file;
}

bool SelectsLine(const std::string& line, const shared::MenuKind& kind,
                 std::int16_t user_level) {
  return DefinitionLevel(line, kind) <= user_level;
}

void MoveToNextEntry(bool last_line, shared::LayoutState* layout) {
  layout->column = shared::OpensLine(*layout) ? shared::kRightColumn : shared::kLeftColumn;
  if (last_line) layout->last_entry = shared::kLastEntry;
}

std::string TopLine(const shared::FrameSet& frame, const ScreenColors& colors) {
  return FrameLine(frame.top_left, frame.horizontal, frame.top_right, colors) +
         "\r\n";
}

std::string TitleLine(const std::string& title, const shared::FrameSet& frame,
                      const ScreenColors& colors) {
  const long length = static_cast<long>(title.size());
  return kIndent + frame.side + TitleGap((60 - length) / 2) + colors.title +
         title + TitleGap((72 - length) / 2) + colors.frame + frame.side +
         "\r\n";
}

std::string RuleLine(const shared::FrameSet& frame, const ScreenColors& colors) {
  return FrameLine(frame.tee_left, frame.rule, frame.tee_right, colors) +
         "\r\n";
}

std::string BottomLine(const shared::FrameSet& frame, const ScreenColors& colors) {
  return FrameLine(frame.bottom_left, frame.horizontal, frame.bottom_right,
                   colors) +
         colors.reset + "\r\n";
}

std::string OpenLineEnd(const shared::LayoutState& layout, const shared::FrameSet& frame,
                        const ScreenColors& colors) {
  if (!shared::LeftLineOpen(layout)) return std::string();
  if (!frame.framed) return "\r\n";
  return std::string(kRightEntryColumns, ' ') + colors.frame + frame.side +
         "\r\n";
}

void ComposeScreens(const shared::MenuKind& kind, const shared::MenuBlock& block,
                    const std::string& menu_dir, const std::string& level_text,
                    shared::LayoutState* layout, ScreenPair* screens) {
  const std::int16_t user_level = NumberValue(level_text);
  *layout = shared::LayoutState{};

  const MenuStyle style = ResolveMenuStyle(block);
  const ScreenColors& colors = style.colors;
  const shared::FrameSet& frame = style.frame;
  const ScreenColors plain = PlainColors();

  WriteHeader(&screens->color, block.title, frame, colors, kColorLocations);
  WriteHeader(&screens->plain, block.title, frame, plain, kPlainLocations);

  ScanDefinitions(kind, menu_dir, user_level, colors, frame, layout, screens);

  WriteFooter(&screens->color, *layout, frame, colors, kColorLocations);
  WriteFooter(&screens->plain, *layout, frame, plain, kPlainLocations);
}

void WriteScreens(const shared::MenuKind& kind, const shared::MenuBlock& block,
                  const shared::RunConfig& config, const std::string& level_text,
                  shared::LayoutState* layout) {
  ScreenPair screens =
      ScreensOnDisk(MakeScreenNames(config.ScreenDir, kind.stem, level_text));
  ComposeScreens(kind, block, config.MenuDir, level_text, layout, &screens);
}

ScreenPair ComposeScreensInMemory(const shared::MenuKind& kind, const shared::MenuBlock& block,
                                  const shared::RunConfig& config,
                                  const std::string& level_text) {
  ScreenPair screens = ScreensInMemory();
  shared::LayoutState layout;
  ComposeScreens(kind, block, config.MenuDir, level_text, &layout, &screens);
  return screens;
}

std::vector<std::string> ReadDefinitionLines(const shared::MenuKind& kind,
                                             const std::string& menu_dir) {
  file::TextReader reader;
  OpenDefinitions(kind, menu_dir, &reader);
  std::vector<std::string> lines;
  std::string line;
  while (NextDefinitionLine(reader, &line)) lines.push_back(line);
  stop::CheckFile(file::CloseTextReader(reader), stop::kDefinitionClose);
  return lines;
}

}  // namespace talvorik::screens
