#include "screens/screen_composition.h"

#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/entry_widths.h"

namespace talvorik::screens {

namespace {

constexpr std::size_t kFrameInside = 66;

// A gap around the title: width spaces, never fewer than one.
std::string TitleGap(long width) {
  return std::string(static_cast<std::size_t>(width > 1 ? width : 1), ' ');
}

// A frame line: the indent, the opening glyph, the filler along the inside of the frame, and the
// closing glyph, each glyph in the frame colour.
std::string FrameLine(char first, char filler, char last, const ScreenColors& colors) {
  return std::string(kFramedLineIndent, ' ') + colors.frame + first +
         std::string(kFrameInside, filler) + colors.frame + last;
}

}  // namespace

std::string TopLine(const shared::FrameSet& frame, const ScreenColors& colors) {
  return FrameLine(frame.top_left, frame.horizontal, frame.top_right, colors) + "\r\n";
}

std::string TitleLine(const std::string& title, const shared::FrameSet& frame,
                      const ScreenColors& colors) {
  const long length = static_cast<long>(title.size());
  return std::string(kFramedLineIndent, ' ') + frame.side + TitleGap((60 - length) / 2) +
         colors.title + title + TitleGap((72 - length) / 2) + colors.frame + frame.side + "\r\n";
}

std::string RuleLine(const shared::FrameSet& frame, const ScreenColors& colors) {
  return FrameLine(frame.tee_left, frame.rule, frame.tee_right, colors) + "\r\n";
}

std::string BottomLine(const shared::FrameSet& frame, const ScreenColors& colors) {
  return FrameLine(frame.bottom_left, frame.horizontal, frame.bottom_right, colors) + colors.reset +
         "\r\n";
}

std::string OpenLineEnd(const shared::LayoutState& layout, const shared::FrameSet& frame,
                        const ScreenColors& colors) {
  if (!shared::LeftLineOpen(layout)) return std::string();
  if (!frame.framed) return "\r\n";
  return std::string(kRightEntryColumns, ' ') + colors.frame + frame.side + "\r\n";
}

bool SelectsLine(const std::string& line, const shared::MenuKind& kind, std::int16_t user_level) {
  return DefinitionLevel(line, kind) <= user_level;
}

Composition StartComposition(const shared::MenuKind& kind, const shared::MenuBlock& block,
                             const std::string& level_text) {
  return Composition{&kind, &block, NumberValue(level_text), ResolveMenuStyle(block),
                     shared::LayoutState{}};
}

std::array<ScreenBytes, 3> HeaderOf(const Composition& c) {
  const shared::FrameSet& frame = c.style.frame;
  const ScreenColors& colors = c.style.colors;
  return {ScreenBytes{TopLine(frame, colors), TopLine(frame, PlainColors())},
          ScreenBytes{TitleLine(c.block->title, frame, colors),
                      TitleLine(c.block->title, frame, PlainColors())},
          ScreenBytes{RuleLine(frame, colors), RuleLine(frame, PlainColors())}};
}

ScreenBytes NextEntry(Composition* c, const std::string& line, bool last) {
  shared::LayoutState& layout = c->layout;
  layout.column = shared::OpensLine(layout) ? shared::kRightColumn : shared::kLeftColumn;
  if (last) layout.last_entry = shared::kLastEntry;
  const std::string key = CommandKey(line);
  const std::string description = CommandDescription(line);
  return ScreenBytes{EntryBytes(key, description, c->style.frame, c->style.colors, layout),
                     EntryBytes(key, description, c->style.frame, PlainColors(), layout)};
}

ScreenBytes FooterOf(const Composition& c) {
  const auto footer = [&c](const ScreenColors& colors) {
    return OpenLineEnd(c.layout, c.style.frame, colors) + BottomLine(c.style.frame, colors);
  };
  return ScreenBytes{footer(c.style.colors), footer(PlainColors())};
}

ComposedScreens ComposeScreens(const shared::MenuKind& kind, const shared::MenuBlock& block,
                               const std::vector<std::string>& lines,
                               const std::string& level_text) {
  Composition composition = StartComposition(kind, block, level_text);
  ComposedScreens screens;
  const auto append = [&screens](const ScreenBytes& step) {
    screens.color += step.color;
    screens.plain += step.plain;
  };
  for (const ScreenBytes& line : HeaderOf(composition)) append(line);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!SelectsLine(lines[i], kind, composition.user_level)) continue;
    append(NextEntry(&composition, lines[i], i + 1 == lines.size()));
    screens.entries.push_back(ComposedEntry{i, composition.layout});
  }
  append(FooterOf(composition));
  return screens;
}

}  // namespace talvorik::screens
