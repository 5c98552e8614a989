// Screens as static HTML pages: the characters in Unicode, the colours of
// the colour table as CSS classes, a monospace font that has the box
// glyphs, and no script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "view/unicode_text.h"

namespace talvorik::view {

// The CSS class of each colour: its name in the colour table in lower case
// ("ltcyan"). The terminal's default colour, light grey without bold, has
// none.
std::string ColorClass(const char* color_name);

// A page showing one screen (colour or plain) under heading (UTF-8) in a
// <pre> element: one text line per screen line, its colour sequences
// turned into spans of their colour's class. NUL and the other control
// bytes show as blanks; escape sequences that set no colour are left out.
std::string ScreenPage(const Cp437Converter& converter,
                       std::string_view heading, std::string_view screen);

// A link of the index page.
struct PageLink {
  std::string href;  // a page's file name beside the index
  std::string text;  // what the link says (UTF-8)
  std::string note;  // shown after the link (UTF-8)
};

// The page that links the pages of one view.
std::string IndexPage(std::string_view heading,
                      const std::vector<PageLink>& links);

}  // namespace talvorik::view
