// Screens as static HTML pages: the characters in Unicode, the colours of the colour table as CSS
// classes, a monospace font that has the box glyphs, and no script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "terminal/caller_screen.h"
#include "terminal/cp437_glyphs.h"

namespace talvorik::view {

// The CSS class of a colour: its name in the colour table in lower case ("ltcyan"). The terminal's
// default colour has none.
std::string ColorClass(const char* color_name);

// A page showing one screen as the caller's terminal shows it, under heading (UTF-8), in a <pre>:
// one text line per row of cells, each run of one colour a span of its class. Rows that scrolled
// away stand, said in words, in a <pre> of their own of the class "scrolled" before the rest.
std::string ScreenPage(const terminal::Cp437Glyphs& glyphs, std::string_view heading,
                       const terminal::CallerScreen& screen);

// A link of the index page.
struct PageLink {
  std::string href;  // a page's file name beside the index
  std::string text;  // what the link says (UTF-8)
  std::string note;  // shown after the link (UTF-8)
};

// The page that links the pages of one view.
std::string IndexPage(const terminal::Cp437Glyphs& glyphs, std::string_view heading,
                      const std::vector<PageLink>& links);

}  // namespace talvorik::view
