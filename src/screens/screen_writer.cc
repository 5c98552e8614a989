#include "screens/screen_writer.h"

#include "file/file.h"
#include "file/text_reader.h"
#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/entry_widths.h"
#include "stop/failure_stop.h"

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
  CodeLocation create, top, title, rule, close_header;
  CodeLocation open_bottom, bottom, close_bottom;
};

constexpr ScreenLocations kColorLocations{
    kColorCreate,      kColorWriteTop,   kColorWriteTitle,
    kColorWriteRule,   kColorCloseHeader, kColorOpenBottom,
    kColorWriteBottom, kColorCloseBottom};

constexpr ScreenLocations kPlainLocations{
    kPlainCreate,      kPlainWriteTop,    kPlainWriteTitle,
    kPlainWriteRule,   kPlainCloseHeader, kPlainOpenBottom,
    kPlainWriteBottom, kPlainCloseBottom};

// Creates a screen, replacing any file of its name, and writes its header.
void WriteHeader(const std::string& path, const std::string& title,
                 const FrameSet& frame, const ScreenColors& colors,
                 const ScreenLocations& at) {
  File file;
  CheckFile(CreateOrReplace(path, &file), at.create);
  CheckFile(WriteBytes(file, TopLine(frame, colors)), at.top);
  CheckFile(WriteBytes(file, TitleLine(title, frame, colors)), at.title);
  CheckFile(WriteBytes(file, RuleLine(frame, colors)), at.rule);
  CheckFile(CloseFile(file), at.close_header);
}

// Reopens a screen and finishes it: the open line, if any, and the bottom.
void WriteFooter(const std::string& path, const LayoutState& layout,
                 const FrameSet& frame, const ScreenColors& colors,
                 const ScreenLocations& at) {
  File file;
  CheckFile(OpenForAppending(path, &file), at.open_bottom);
  CheckFile(WriteBytes(file, OpenLineEnd(layout, frame, colors) +
                                 BottomLine(frame, colors)),
            at.bottom);
  CheckFile(CloseFile(file), at.close_bottom);
}

// Reads the definition file and hands every line open to user_level to
// WriteEntry, alternating the columns.
void ScanDefinitions(const MenuKind& kind, const std::string& path,
                     std::int16_t user_level, const ScreenNames& names,
                     const ScreenColors& colors, const FrameSet& frame,
                     LayoutState* layout) {
  TextReader reader;
  CheckFile(OpenTextReader(path, &reader), kDefinitionOpen);
  std::string line;
  while (true) {
    bool at_end = false;
    CheckFile(AtTextEnd(reader, &at_end), kDefinitionEndTest);
    if (at_end) break;
    CheckFile(ReadTextLine(reader, kDefinitionLineLimit, &line),
              kDefinitionRead);
    if (!SelectsLine(line, kind, user_level)) continue;
    CheckFile(AtTextEnd(reader, &at_end), kDefinitionLastTest);
    MoveToNextEntry(at_end, layout);
    WriteEntry(names, line, colors, frame, *layout);
  }
  CheckFile(CloseTextReader(reader), kDefinitionClose);
}

}  // namespace

std::string DefinitionFileName(const std::string& menu_dir,
                               const MenuKind& kind) {
  return menu_dir + kind.definition_file;
}

bool SelectsLine(const std::string& line, const MenuKind& kind,
                 std::int16_t user_level) {
  return DefinitionLevel(line, kind) <= user_level;
}

void MoveToNextEntry(bool last_line, LayoutState* layout) {
  layout->column = OpensLine(*layout) ? kRightColumn : kLeftColumn;
  if (last_line) layout->last_entry = kLastEntry;
}

std::string TopLine(const FrameSet& frame, const ScreenColors& colors) {
  return FrameLine(frame.top_left, frame.horizontal, frame.top_right, colors) +
         "\r\n";
}

std::string TitleLine(const std::string& title, const FrameSet& frame,
                      const ScreenColors& colors) {
  const long length = static_cast<long>(title.size());
  return kIndent + frame.side + TitleGap((60 - length) / 2) + colors.title +
         title + TitleGap((72 - length) / 2) + colors.frame + frame.side +
         "\r\n";
}

std::string RuleLine(const FrameSet& frame, const ScreenColors& colors) {
  return FrameLine(frame.tee_left, frame.rule, frame.tee_right, colors) +
         "\r\n";
}

std::string BottomLine(const FrameSet& frame, const ScreenColors& colors) {
  return FrameLine(frame.bottom_left, frame.horizontal, frame.bottom_right,
                   colors) +
         colors.reset + "\r\n";
}

std::string OpenLineEnd(const LayoutState& layout, const FrameSet& frame,
                        const ScreenColors& colors) {
  if (!LeftLineOpen(layout)) return std::string();
  if (!frame.framed) return "\r\n";
  return std::string(kRightEntryColumns, ' ') + colors.frame + frame.side +
         "\r\n";
}

void WriteScreens(const MenuKind& kind, const MenuBlock& block,
                  const RunConfig& config, const std::string& level_text,
                  LayoutState* layout) {
  const std::int16_t user_level = NumberValue(level_text);
  *layout = LayoutState{};

  const MenuStyle style = ResolveMenuStyle(block);
  const ScreenColors& colors = style.colors;
  const FrameSet& frame = style.frame;
  const ScreenColors plain = PlainColors();

  const ScreenNames names =
      MakeScreenNames(config.ScreenDir, kind.stem, level_text);
  WriteHeader(names.color, block.title, frame, colors, kColorLocations);
  WriteHeader(names.plain, block.title, frame, plain, kPlainLocations);

  ScanDefinitions(kind, CutFileName(DefinitionFileName(config.MenuDir, kind)),
                  user_level, names, colors, frame, layout);

  WriteFooter(names.color, *layout, frame, colors, kColorLocations);
  WriteFooter(names.plain, *layout, frame, plain, kPlainLocations);
}
