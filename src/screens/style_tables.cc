#include "screens/style_tables.h"

#include <span>

namespace talvorik::screens {

const NamedText kColorTable[15] = {
    {"BLACK", "\x1b[0m\x1b[30m"}, {"RED", "\x1b[0m\x1b[31m"},  {"GREEN", "\x1b[0m\x1b[32m"},
    {"BROWN", "\x1b[0m\x1b[33m"}, {"BLUE", "\x1b[0m\x1b[34m"}, {"MAGNETA", "\x1b[0m\x1b[35m"},
    {"CYAN", "\x1b[0m\x1b[36m"},  {"GREY", "\x1b[1;30m"},      {"PINK", "\x1b[1;31m"},
    {"LTGREEN", "\x1b[1;32m"},    {"YELLOW", "\x1b[1;33m"},    {"LTBLUE", "\x1b[1;34m"},
    {"PURPLE", "\x1b[1;35m"},     {"LTCYAN", "\x1b[1;36m"},    {"WHITE", "\x1b[1;37m"},
};

// The side glyphs are one byte each; "NONE" holds byte 0, which the empty C string stands for (see
// SideGlyph).
const NamedText kFrameStyleTable[3] = {
    {"NONE", ""},
    {"SINGLE", "\xb3"},
    {"DOUBLE", "\xba"},
};

namespace {

const NamedText* FindRow(std::span<const NamedText> rows, const std::string& name) {
  for (const NamedText& row : rows)
    if (name == row.name) return &row;
  return nullptr;
}

// The two framed sets: side, top_left, top_right, bottom_left, bottom_right, horizontal, tee_left,
// tee_right, rule.
constexpr shared::FrameSet kFramedSets[] = {
    {'\xb3', '\xd5', '\xb8', '\xd4', '\xbe', '\xcd', '\xc3', '\xb4', '\xc4', true},  // single sides
    {'\xba', '\xc9', '\xbb', '\xc8', '\xbc', '\xcd', '\xc7', '\xb6', '\xc4', true},  // double
};

}  // namespace

std::string ColorCode(const std::string& name) {
  const NamedText* row = FindRow(kColorTable, name);
  return row ? row->text : "";
}

bool IsColorName(const std::string& name) { return FindRow(kColorTable, name) != nullptr; }

char SideGlyph(const std::string& style) {
  const NamedText* row = FindRow(kFrameStyleTable, style);
  return row ? row->text[0] : '\0';
}

bool IsFrameStyleName(const std::string& style) {
  return FindRow(kFrameStyleTable, style) != nullptr;
}

shared::FrameSet BuildFrameSet(char side, std::string* frame_color) {
  for (const shared::FrameSet& set : kFramedSets)
    if (set.side == side) return set;
  // The unframed set: every glyph byte 0, the frame colour black.
  if (side == '\0') *frame_color = "\x1b[30m";
  return shared::FrameSet{side};
}

}  // namespace talvorik::screens
