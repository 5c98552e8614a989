#include "view/html_page.h"

#include <cstdio>

#include "screens/style_tables.h"

namespace talvorik::view {

namespace {

// What the colour sequences set: foreground 30 to 37 and bold.
struct TextColor {
  int foreground = 37;  // a terminal's default: light grey
  bool bold = false;
};

constexpr int kFirstForeground = 30;
constexpr int kLastForeground = 37;
constexpr char kEscape = '\x1b';

bool operator==(TextColor a, TextColor b) {
  return a.foreground == b.foreground && a.bold == b.bold;
}

// The colours of the IBM PC's text mode, by bold and foreground 30 to 37:
// the colours a caller's terminal shows.
constexpr const char* kPalette[2][8] = {
    {"#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa",
     "#00aaaa", "#aaaaaa"},
    {"#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff",
     "#55ffff", "#ffffff"},
};

const char* PaletteColor(TextColor color) {
  return kPalette[color.bold ? 1 : 0][color.foreground - kFirstForeground];
}

// One parameter of a sequence: decimal digits, none meaning 0; -1 for
// anything else.
int ParameterValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9' || value > 999) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Applies the parameters of one Select Graphic Rendition sequence, the
// bytes between ESC "[" and "m": 0 (or none) resets, 1 sets bold, 22 ends
// it, 30 to 37 and 39 set the foreground. Others change no colour shown.
void ApplyRendition(std::string_view parameters, TextColor* color) {
  std::size_t start = 0;
  while (start <= parameters.size()) {
    std::size_t end = parameters.find(';', start);
    if (end == std::string_view::npos) end = parameters.size();
    const int value = ParameterValue(parameters.substr(start, end - start));
    if (value == 0) *color = TextColor{};
    if (value == 1) color->bold = true;
    if (value == 22) color->bold = false;
    if (value >= kFirstForeground && value <= kLastForeground)
      color->foreground = value;
    if (value == 39) color->foreground = TextColor{}.foreground;
    start = end + 1;
  }
}

// The length of the escape sequence at the start of bytes (which begins
// with ESC): ESC "[" parameters and one final byte, or ESC and one byte.
std::size_t EscapeLength(std::string_view bytes, std::string_view* parameters,
                         char* final_byte) {
  *final_byte = '\0';
  *parameters = {};
  if (bytes.size() < 2) return bytes.size();
  if (bytes[1] != '[') return 2;
  std::size_t i = 2;
  while (i < bytes.size() && (bytes[i] < 0x40 || bytes[i] > 0x7e)) ++i;
  if (i == bytes.size()) return i;
  *parameters = bytes.substr(2, i - 2);
  *final_byte = bytes[i];
  return i + 1;
}

// The colour that a row of the colour table sets on the default colour.
TextColor ColorOfRow(const screens::NamedText& row) {
  TextColor color;
  std::string_view sequence = row.text;
  while (!sequence.empty()) {
    std::string_view parameters;
    char final_byte;
    const std::size_t length = EscapeLength(sequence, &parameters, &final_byte);
    if (final_byte == 'm') ApplyRendition(parameters, &color);
    sequence.remove_prefix(length);
  }
  return color;
}

// The class of a colour: the row of the colour table that sets it; the
// default colour has none.
std::string ClassOf(TextColor color) {
  if (color == TextColor{}) return std::string();
  for (const screens::NamedText& row : screens::kColorTable)
    if (ColorOfRow(row) == color) return ColorClass(row.name);
  return std::string();
}

bool IsControl(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

// Text as HTML holds it: its own bytes escaped, and control bytes, which
// it cannot hold, as blanks (a line end stays).
std::string Escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (c == '&') escaped += "&amp;";
    else if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else if (c == '"') escaped += "&quot;";
    else if (c != '\n' && IsControl(c)) escaped += ' ';
    else escaped += c;
  }
  return escaped;
}

// The text of a screen as it builds up in the <pre> element: runs of one
// colour, each line's runs closed at its end.
struct PreText {
  const Cp437Converter* converter;
  TextColor color;
  std::string run;   // code page 437 bytes in the colour `color`
  std::string html;
};

void EndRun(PreText* pre) {
  if (pre->run.empty()) return;
  const std::string text = Escaped(Utf8FromCp437(*pre->converter, pre->run));
  const std::string css = ClassOf(pre->color);
  if (css.empty()) {
    pre->html += text;
  } else {
    pre->html += "<span class=\"" + css + "\">" + text + "</span>";
  }
  pre->run.clear();
}

void SetColor(PreText* pre, TextColor color) {
  if (color == pre->color) return;
  EndRun(pre);
  pre->color = color;
}

std::string PreHtml(const Cp437Converter& converter, std::string_view screen) {
  PreText pre{&converter, TextColor{}, std::string(), std::string()};
  while (!screen.empty()) {
    const char c = screen[0];
    if (c == kEscape) {
      std::string_view parameters;
      char final_byte;
      const std::size_t length = EscapeLength(screen, &parameters, &final_byte);
      if (final_byte == 'm') {
        TextColor color = pre.color;
        ApplyRendition(parameters, &color);
        SetColor(&pre, color);
      }
      screen.remove_prefix(length);
      continue;
    }
    if (c == '\r' && screen.size() > 1 && screen[1] == '\n') {
      screen.remove_prefix(1);
      continue;
    }
    if (c == '\n') {
      EndRun(&pre);
      pre.html += '\n';
    } else {
      pre.run += IsControl(c) ? ' ' : c;
    }
    screen.remove_prefix(1);
  }
  EndRun(&pre);
  if (!pre.html.empty() && pre.html.back() != '\n') pre.html += '\n';
  return pre.html;
}

std::string Style() {
  std::string css =
      "body { background: #000000; color: #aaaaaa; margin: 1em; }\n"
      "h1, ul { font-family: sans-serif; font-size: 1em; font-weight: normal; }\n"
      "a { color: #55ffff; }\n"
      "pre.screen {\n"
      "  font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", \"Noto Sans Mono\",\n"
      "    Menlo, Consolas, \"Courier New\", monospace;\n"
      "  font-size: 16px; line-height: 1.15; margin: 0;\n"
      "}\n";
  for (const screens::NamedText& row : screens::kColorTable) {
    char rule[96];
    std::snprintf(rule, sizeof rule, ".%s { color: %s; }\n",
                  ColorClass(row.name).c_str(), PaletteColor(ColorOfRow(row)));
    css += rule;
  }
  return css;
}

std::string Page(std::string_view title, const std::string& body) {
  return "<!DOCTYPE html>\n"
         "<html lang=\"en\">\n"
         "<head>\n"
         "<meta charset=\"utf-8\">\n"
         "<title>" + Escaped(title) + "</title>\n"
         "<style>\n" + Style() + "</style>\n"
         "</head>\n"
         "<body>\n" +
         body +
         "</body>\n"
         "</html>\n";
}

}  // namespace

std::string ColorClass(const char* color_name) {
  std::string css = color_name;
  for (char& c : css)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return css;
}

std::string ScreenPage(const Cp437Converter& converter,
                       std::string_view heading, std::string_view screen) {
  return Page(heading, "<h1>" + Escaped(heading) + "</h1>\n" +
                           "<pre class=\"screen\">\n" +
                           PreHtml(converter, screen) + "</pre>\n");
}

std::string IndexPage(std::string_view heading,
                      const std::vector<PageLink>& links) {
  std::string body = "<h1>" + Escaped(heading) + "</h1>\n";
  if (links.empty()) return Page(heading, body);
  body += "<ul>\n";
  for (const PageLink& link : links)
    body += "<li><a href=\"" + Escaped(link.href) + "\">" + Escaped(link.text) +
            "</a>" + (link.note.empty() ? "" : ": " + Escaped(link.note)) +
            "</li>\n";
  return Page(heading, body + "</ul>\n");
}

}  // namespace talvorik::view
