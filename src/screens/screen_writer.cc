#include "screens/screen_writer.h"

#include "file/file.h"
#include "file/text_reader.h"
#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/entry_lines.h"
#include "screens/entry_widths.h"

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
  stop::CodeLocation open_bottom, bottom, close_bottom, rename;
};

constexpr ScreenLocations kColorLocations{
    stop::kColorCreate,      stop::kColorWriteTop,   stop::kColorWriteTitle,
    stop::kColorWriteRule,   stop::kColorCloseHeader, stop::kColorOpenBottom,
    stop::kColorWriteBottom, stop::kColorCloseBottom, stop::kColorRename};

constexpr ScreenLocations kPlainLocations{
    stop::kPlainCreate,      stop::kPlainWriteTop,    stop::kPlainWriteTitle,
    stop::kPlainWriteRule,   stop::kPlainCloseHeader, stop::kPlainOpenBottom,
    stop::kPlainWriteBottom, stop::kPlainCloseBottom, stop::kPlainRename};

// Starts a screen, replacing any file of its name, with its header.
stop::Failure WriteHeader(ScreenTarget* screen, const std::string& title,
                          const shared::FrameSet& frame,
                          const ScreenColors& colors, const ScreenLocations& at) {
  if (stop::Failure failure = StartScreen(screen, at.create); !failure.ok()) return failure;
  if (stop::Failure failure = AddToScreen(screen, TopLine(frame, colors), at.top); !failure.ok())
    return failure;
  if (stop::Failure failure =
          AddToScreen(screen, TitleLine(title, frame, colors), at.title); !failure.ok())
    return failure;
  if (stop::Failure failure = AddToScreen(screen, RuleLine(frame, colors), at.rule); !failure.ok())
    return failure;
  return CloseScreen(screen, at.close_header);
}

// Reopens a screen and finishes it: the open line, if any, and the bottom,
// flushed to the medium with the close.
stop::Failure WriteFooter(ScreenTarget* screen, const shared::LayoutState& layout,
                          const shared::FrameSet& frame,
                          const ScreenColors& colors, const ScreenLocations& at) {
  if (stop::Failure failure = ReopenScreen(screen, at.open_bottom); !failure.ok()) return failure;
  if (stop::Failure failure = AddToScreen(
          screen, OpenLineEnd(layout, frame, colors) + BottomLine(frame, colors),
          at.bottom); !failure.ok())
    return failure;
  if (stop::Failure failure = FlushScreen(screen, at.close_bottom); !failure.ok()) return failure;
  return CloseScreen(screen, at.close_bottom);
}

// Opens the menu's definition file, as the scan reads it.
stop::Failure OpenDefinitions(const shared::MenuKind& kind,
                              const std::string& menu_dir,
                              file::TextReader* reader) {
  const std::string path = file::CutFileName(DefinitionFileName(menu_dir, kind));
  return file::FailureOf(file::OpenTextReader(path, reader), stop::kDefinitionOpen, path);
}

// Reads the next line of a definition file into *line; *have is false at
// its end.
stop::Failure NextDefinitionLine(file::TextReader& reader, std::string* line,
                                 bool* have) {
  bool at_end = false;
  *have = false;
  if (stop::Failure failure =
          file::FailureOf(file::AtTextEnd(reader, &at_end),
                          stop::kDefinitionEndTest, reader.path); !failure.ok())
    return failure;
  if (at_end) return stop::NoFailure();
  *have = true;
  return file::FailureOf(
      file::ReadTextLine(reader, kDefinitionLineLimit, line),
      stop::kDefinitionRead, reader.path);
}

// Reads the definition file and hands every line open to user_level to
// WriteEntry, alternating the columns.
stop::Failure ScanDefinitions(const shared::MenuKind& kind,
                              const std::string& menu_dir,
                              std::int16_t user_level, const ScreenColors& colors,
                              const shared::FrameSet& frame,
                              shared::LayoutState* layout, ScreenPair* screens) {
  file::TextReader reader;
  if (stop::Failure failure = OpenDefinitions(kind, menu_dir, &reader); !failure.ok())
    return failure;
  std::string line;
  bool have = false;
  while (true) {
    if (stop::Failure failure = NextDefinitionLine(reader, &line, &have); !failure.ok())
      return failure;
    if (!have) break;
    if (!SelectsLine(line, kind, user_level)) continue;
    bool at_end = false;
    if (stop::Failure failure =
            file::FailureOf(file::AtTextEnd(reader, &at_end),
                            stop::kDefinitionLastTest, reader.path); !failure.ok())
      return failure;
    MoveToNextEntry(at_end, layout);
    if (stop::Failure failure = WriteEntry(screens, line, colors, frame, *layout); !failure.ok())
      return failure;
  }
  return file::FailureOf(file::CloseTextReader(reader), stop::kDefinitionClose,
                         reader.path);
}

}  // namespace

std::string DefinitionFileName(const std::string& menu_dir,
                               const shared::MenuKind& kind) {
  return menu_dir + kind.definition_file;
}

bool SelectsLine(const std::string& line, const shared::MenuKind& kind,
                 std::int16_t user_level) {
  return SelectsLevel(DefinitionLevel(line, kind), user_level);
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

stop::Failure ComposeScreens(const shared::MenuKind& kind,
                             const shared::MenuBlock& block,
                             const std::string& menu_dir,
                             const std::string& level_text,
                             shared::LayoutState* layout, ScreenPair* screens) {
  const std::int16_t user_level = NumberValue(level_text);
  *layout = shared::LayoutState{};

  const MenuStyle style = ResolveMenuStyle(block);
  const ScreenColors& colors = style.colors;
  const shared::FrameSet& frame = style.frame;
  const ScreenColors plain = PlainColors();

  if (stop::Failure failure = WriteHeader(&screens->color, block.title, frame,
                                          colors, kColorLocations); !failure.ok())
    return failure;
  if (stop::Failure failure = WriteHeader(&screens->plain, block.title, frame,
                                          plain, kPlainLocations); !failure.ok())
    return failure;

  if (stop::Failure failure = ScanDefinitions(kind, menu_dir, user_level, colors,
                                              frame, layout, screens); !failure.ok())
    return failure;

  if (stop::Failure failure = WriteFooter(&screens->color, *layout, frame,
                                          colors, kColorLocations); !failure.ok())
    return failure;
  if (stop::Failure failure =
          WriteFooter(&screens->plain, *layout, frame, plain, kPlainLocations); !failure.ok())
    return failure;

  // Both screens are whole before either replaces its old file; where both
  // have one name, the plain screen's rename comes last and stays.
  if (stop::Failure failure = CommitScreen(&screens->color, kColorLocations.rename); !failure.ok())
    return failure;
  return CommitScreen(&screens->plain, kPlainLocations.rename);
}

stop::Failure WriteScreens(const shared::MenuKind& kind,
                           const shared::MenuBlock& block,
                           const shared::RunConfig& config,
                           const std::string& level_text,
                           shared::LayoutState* layout) {
  ScreenPair screens =
      ScreensOnDisk(MakeScreenNames(config.ScreenDir, kind.stem, level_text));
  return ComposeScreens(kind, block, config.MenuDir, level_text, layout,
                        &screens);
}

stop::Failure ComposeScreensInMemory(const shared::MenuKind& kind,
                                     const shared::MenuBlock& block,
                                     const shared::RunConfig& config,
                                     const std::string& level_text,
                                     ScreenPair* screens) {
  *screens = ScreensInMemory();
  shared::LayoutState layout;
  return ComposeScreens(kind, block, config.MenuDir, level_text, &layout,
                        screens);
}

stop::Failure ComposeScreensFromLines(const shared::MenuKind& kind,
                                      const shared::MenuBlock& block,
                                      const std::vector<std::string>& lines,
                                      const std::string& level_text, ScreenPair* screens) {
  // The screens of the entry lines, one at a time, between the header and
  // the bottom line: the bytes the composition writes, without its steps.
  *screens = ScreensInMemory();
  const MenuStyle style = ResolveMenuStyle(block);
  std::vector<EntryLine> entry_lines;
  EntryLinesAt(DefinitionLevels(lines, kind), NumberValue(level_text), &entry_lines);
  for (const auto& [target, colors] : {std::pair{&screens->color, style.colors},
                                       std::pair{&screens->plain, PlainColors()}}) {
    std::string& bytes = target->bytes;
    bytes = TopLine(style.frame, colors) + TitleLine(block.title, style.frame, colors) +
            RuleLine(style.frame, colors);
    for (const EntryLine& line : entry_lines)
      bytes += EntryLineBytes(lines, line, style.frame, colors);
    bytes += BottomLine(style.frame, colors);
  }
  return stop::NoFailure();
}

stop::Failure ReadDefinitionLines(const shared::MenuKind& kind,
                                  const std::string& menu_dir,
                                  std::vector<std::string>* lines) {
  lines->clear();
  file::TextReader reader;
  if (stop::Failure failure = OpenDefinitions(kind, menu_dir, &reader); !failure.ok())
    return failure;
  std::string line;
  bool have = false;
  while (true) {
    if (stop::Failure failure = NextDefinitionLine(reader, &line, &have); !failure.ok())
      return failure;
    if (!have) break;
    lines->push_back(line);
  }
  return file::FailureOf(file::CloseTextReader(reader), stop::kDefinitionClose,
                         reader.path);
}

}  // namespace talvorik::screens
