#include "screens/screen_style.h"

#include "file/file.h"
#include "screens/style_tables.h"

namespace talvorik::screens {

ScreenNames UncutScreenNames(const std::string& screen_dir, const std::string& stem,
                             const std::string& level_text) {
  const std::string base = screen_dir + stem + level_text;
  return ScreenNames{base + ".CLR", base + ".BBS"};
}

ScreenNames MakeScreenNames(const std::string& screen_dir, const std::string& stem,
                            const std::string& level_text) {
  const ScreenNames names = UncutScreenNames(screen_dir, stem, level_text);
  return ScreenNames{file::CutFileName(names.color), file::CutFileName(names.plain)};
}

MenuStyle ResolveMenuStyle(const shared::MenuBlock& block) {
  MenuStyle style;
  style.colors = {ColorCode(block.title_color),   ColorCode(block.frame_color),
                  ColorCode(block.text_color),    ColorCode(block.key_color),
                  ColorCode(block.bracket_color), "\x1b[0m"};
  style.frame = BuildFrameSet(SideGlyph(block.frame_style), &style.colors.frame);
  return style;
}

}  // namespace talvorik::screens
