#include "view/html_page.h"

#include "screens/style_tables.h"
#include "view/screen_text.h"

namespace talvorik::view {

namespace {

using terminal::Cell;
using terminal::CellRow;

// The colours of the IBM PC's text mode, by bold and foreground 30 to 37: the colours a caller's
// terminal shows.
constexpr const char* kPalette[2][8] = {
    {"#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa"},
    {"#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff"},
};

// The colour that each row of the colour table gives the cells after it, as the terminal takes its
// sequence.
struct ColorRow {
  const char* name;
  Cell color;
};

std::vector<ColorRow> ColorRows(const terminal::Cp437Glyphs& glyphs) {
  std::vector<ColorRow> rows;
  terminal::CallerTerminal shown_on(glyphs, terminal::kFewestTerminalRows);
  for (const screens::NamedText& row : screens::kColorTable)
    rows.push_back({row.name, terminal::CellAfter(&shown_on, row.text)});
  return rows;
}

// The class of a colour: the row of the colour table that sets it; the default colour has none.
std::string ClassOf(const std::vector<ColorRow>& rows, const Cell& color) {
  if (SameColor(color, Cell{})) return std::string();
  for (const ColorRow& row : rows)
    if (SameColor(row.color, color)) return ColorClass(row.name);
  return std::string();
}

// Text as HTML holds it: its own bytes escaped, and control bytes, which it cannot hold, as blanks
// (a line end stays).
std::string Escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else if (c == '"')
      escaped += "&quot;";
    else
      escaped += c != '\n' && (byte < 0x20 || byte == 0x7f) ? ' ' : c;
  }
  return escaped;
}

// The rows of cells: runs of one colour, each a span of its class.
std::string PreHtml(const std::vector<ColorRow>& classes, const std::vector<CellRow>& rows,
                    std::size_t from, std::size_t to) {
  std::string html;
  for (std::size_t r = from; r < to; ++r) {
    const CellRow& row = rows[r];
    const std::size_t width = ShownWidth(row);
    for (std::size_t start = 0; start < width;) {
      // A blank shows no foreground: it joins the run before it, or the first character after it.
      std::size_t first_shown = start;
      while (first_shown + 1 < width && row[first_shown].character == U' ') ++first_shown;
      const Cell& color = row[first_shown];
      std::string run;
      for (; start < width && (row[start].character == U' ' || SameColor(row[start], color));
           ++start) {
        // The C0 and C1 controls, which HTML cannot hold, as blanks.
        const char32_t c = row[start].character;
        terminal::AppendUtf8(c < 0x20 || (c >= 0x7F && c < 0xA0) ? U' ' : c, &run);
      }
      const std::string css = ClassOf(classes, color);
      html +=
          css.empty() ? Escaped(run) : "<span class=\"" + css + "\">" + Escaped(run) + "</span>";
    }
    html += "\n";
  }
  return html;
}

// The page of a view under its heading.
std::string Page(const std::vector<ColorRow>& classes, std::string_view heading,
                 const std::string& body) {
  std::string css =
      "body { background: #000000; color: #aaaaaa; margin: 1em; }\n"
      "h1, ul { font-family: sans-serif; font-size: 1em; font-weight: normal; }\n"
      "a { color: #55ffff; }\n"
      "pre.screen {\n"
      "  font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", \"Noto Sans Mono\",\n"
      "    Menlo, Consolas, \"Courier New\", monospace;\n"
      "  font-size: 16px; line-height: 1.15; margin: 0;\n"
      "}\n"
      "pre.scrolled { background: #1c1c1c; border-bottom: 2px dashed #aa5500; }\n"
      "p.scrolls { font-family: sans-serif; color: #ffff55; }\n";
  for (const ColorRow& row : classes)
    css += "." + ColorClass(row.name) +
           " { color: " + kPalette[row.color.bold ? 1 : 0][row.color.foreground] + "; }\n";
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         Escaped(heading) + "</title>\n<style>\n" + css + "</style>\n</head>\n<body>\n<h1>" +
         Escaped(heading) + "</h1>\n" + body + "</body>\n</html>\n";
}

}  // namespace

std::string ColorClass(const char* color_name) {
  std::string css = color_name;
  for (char& c : css)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return css;
}

std::string ScreenPage(const terminal::Cp437Glyphs& glyphs, std::string_view heading,
                       const terminal::CallerScreen& screen) {
  const std::vector<ColorRow> classes = ColorRows(glyphs);
  std::string body;
  if (screen.scrolled > 0)
    body += "<p class=\"scrolls\">" + Escaped(terminal::ScrollPhrase(screen)) +
            ": the marked lines scroll away</p>\n"
            "<pre class=\"screen scrolled\">\n" +
            PreHtml(classes, screen.rows, 0, screen.scrolled) + "</pre>\n";
  body += "<pre class=\"screen\">\n" +
          PreHtml(classes, screen.rows, screen.scrolled, screen.rows.size()) + "</pre>\n";
  return Page(classes, heading, body);
}

std::string IndexPage(const terminal::Cp437Glyphs& glyphs, std::string_view heading,
                      const std::vector<PageLink>& links) {
  std::string body = links.empty() ? "" : "<ul>\n";
  for (const PageLink& link : links)
    body += "<li><a href=\"" + Escaped(link.href) + "\">" + Escaped(link.text) + "</a>" +
            (link.note.empty() ? "" : ": " + Escaped(link.note)) + "</li>\n";
  if (!links.empty()) body += "</ul>\n";
  return Page(ColorRows(glyphs), heading, body);
}

}  // namespace talvorik::view
