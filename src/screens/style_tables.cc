#include "style_tables.h"

#include <string_view>

const NamedText kColorTable[15] = {
    {"BLACK", "\x1b[0m\x1b[30m"},   {"RED", "\x1b[0m\x1b[31m"},
    {"GREEN", "\x1b[0m\x1b[32m"},   {"BROWN", "\x1b[0m\x1b[33m"},
    {"BLUE", "\x1b[0m\x1b[34m"},    {"MAGNETA", "\x1b[0m\x1b[35m"},
    {"CYAN", "\x1b[0m\x1b[36m"},    {"GREY", "\x1b[1;30m"},
    {"PINK", "\x1b[1;31m"},         {"LTGREEN", "\x1b[1;32m"},
    {"YELLOW", "\x1b[1;33m"},       {"LTBLUE", "\x1b[1;34m"},
    {"PURPLE", "\x1b[1;35m"},       {"LTCYAN", "\x1b[1;36m"},
    {"WHITE", "\x1b[1;37m"},
};

// The side glyphs are one byte each; "NONE" holds byte 0, which the empty
// C string stands for (see SideGlyph).
const NamedText kFrameStyleTable[3] = {
    {"NONE", ""},
    {"SINGLE", "\xb3"},
    {"DOUBLE", "\xba"},
};

namespace {

const NamedText* FindRow(const NamedText* rows, std::size_t count,
                         const std::string& name) {
  for (std::size_t i = 0; i < count; ++i)
    if (name == rows[i].name) return &rows[i];
  return nullptr;
}

constexpr char kSingleSide = '\xb3';
constexpr char kDoubleSide = '\xba';

}  // namespace

std::string ColorCode(const std::string& name) {
  const NamedText* row = FindRow(kColorTable, std::size(kColorTable), name);
  return row ? row->text : "";
}

bool IsColorName(const std::string& name) {
  return FindRow(kColorTable, std::size(kColorTable), name) != nullptr;
}

char SideGlyph(const std::string& style) {
  const NamedText* row =
      FindRow(kFrameStyleTable, std::size(kFrameStyleTable), style);
  return row ? row->text[0] : '\0';
}

bool IsFrameStyleName(const std::string& style) {
  return FindRow(kFrameStyleTable, std::size(kFrameStyleTable), style) !=
         nullptr;
}

FrameSet BuildFrameSet(char side, std::string* frame_color) {
  FrameSet frame;
  frame.side = side;
  if (side == kSingleSide) {
    frame.top_left = '\xd5';
    frame.top_right = '\xb8';
    frame.bottom_left = '\xd4';
    frame.bottom_right = '\xbe';
    frame.horizontal = '\xcd';
    frame.tee_left = '\xc3';
    frame.tee_right = '\xb4';
    frame.rule = '\xc4';
    frame.framed = true;
  } else if (side == kDoubleSide) {
    frame.top_left = '\xc9';
    frame.top_right = '\xbb';
    frame.bottom_left = '\xc8';
    frame.bottom_right = '\xbc';
    frame.horizontal = '\xcd';
    frame.tee_left = '\xc7';
    frame.tee_right = '\xb6';
    frame.rule = '\xc4';
    frame.framed = true;
  } else if (side == '\0') {
    // The unframed set: every glyph byte 0, frame drawn in black.
    *frame_color = "\x1b[30m";
  }
  return frame;
}
