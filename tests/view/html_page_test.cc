// The HTML page of a screen as the caller's terminal shows it: which class
// each colour gives the text, what the terminal makes of control bytes and
// sequences, the band of lines that scroll away, and no byte HTML forbids.
#include "view/html_page.h"

#include <gtest/gtest.h>

#include "screens/style_tables.h"
#include "support/test_support.h"
#include "terminal/caller_screen.h"

using namespace talvorik::screens;
using namespace talvorik::view;

namespace {

using namespace std::string_literals;
namespace terminal = talvorik::terminal;

class HtmlPage : public testing::Test {
 protected:
  void SetUp() override { terminal::LoadCp437Glyphs(&glyphs_); }

  std::string Page(const std::string& screen, int rows = terminal::kDefaultTerminalRows) {
    return ScreenPage(glyphs_, "heading", terminal::CallerTerminal(glyphs_, rows).Render(screen));
  }

  // The content of the page's <pre> element of the given class.
  std::string Pre(const std::string& screen, const std::string& css = "screen",
                  int rows = terminal::kDefaultTerminalRows) {
    const std::string page = Page(screen, rows);
    const std::string open = "<pre class=\"" + css + "\">\n";
    const std::size_t start = page.find(open);
    const std::size_t end = page.find("</pre>", start);
    if (start == std::string::npos || end == std::string::npos) {
      ADD_FAILURE() << "no " << open << " in " << page;
      return std::string();
    }
    return page.substr(start + open.size(), end - start - open.size());
  }

  terminal::Cp437Glyphs glyphs_;
};

}  // namespace

TEST_F(HtmlPage, EachColourOfTheTableHasItsClass) {
  for (const NamedText& row : kColorTable) {
    EXPECT_TRUE(SameBytes("<span class=\"" + ColorClass(row.name) + "\">X</span>\n",
                          Pre(std::string(row.text) + "X\r\n")))
        << row.name;
  }
  EXPECT_EQ("ltcyan", ColorClass("LTCYAN"));
}

// The IBM PC text mode's 16 colours, normal and bright; the default colour,
// light grey, is the page's own.
TEST_F(HtmlPage, ColoursAreThoseOfThePcTextMode) {
  const char* const rules[] = {
      "body { background: #000000; color: #aaaaaa; margin: 1em; }\n",
      ".black { color: #000000; }\n",   ".grey { color: #555555; }\n",
      ".blue { color: #0000aa; }\n",    ".ltblue { color: #5555ff; }\n",
      ".green { color: #00aa00; }\n",   ".ltgreen { color: #55ff55; }\n",
      ".cyan { color: #00aaaa; }\n",    ".ltcyan { color: #55ffff; }\n",
      ".red { color: #aa0000; }\n",     ".pink { color: #ff5555; }\n",
      ".magneta { color: #aa00aa; }\n", ".purple { color: #ff55ff; }\n",
      ".brown { color: #aa5500; }\n",   ".yellow { color: #ffff55; }\n",
      ".white { color: #ffffff; }\n",
  };
  const std::string page = Page("X\r\n");
  for (const char* rule : rules)
    EXPECT_NE(std::string::npos, page.find(rule)) << rule << "is not in\n" << page;
}

TEST_F(HtmlPage, SequencesAndControlBytesActAsOnATerminal) {
  const struct {
    std::string screen;
    std::string pre;
  } cases[] = {
      // The unframed style's black after a bold colour keeps the bold: grey.
      {"\x1b[1;33mA\x1b[30mB", "<span class=\"yellow\">A</span><span class=\"grey\">B</span>\n"},
      {"\x1b[0m\x1b[33mA\x1b[30mB", "<span class=\"brown\">A</span><span class=\"black\">B</span>\n"},
      // The reset gives the default colour, which has no class.
      {"\x1b[1;36mA\x1b[0mB\x1b[1;37m\x1b[mC", "<span class=\"ltcyan\">A</span>BC\n"},
      // Blanks take the colour of the text beside them.
      {"\x1b[1;36mA \x1b[1;32m B", "<span class=\"ltcyan\">A  </span><span class=\"ltgreen\">B</span>\n"},
      // Erasing the screen erases A and B; C stands where the cursor was.
      {"\x1b[1;36mA\x1b[1;36mB\x1b[2JC\x1b[5mD", "<span class=\"ltcyan\">  CD</span>\n"},
      // A colour stays in force over the line end; each line has its own spans.
      {"\x1b[1;32mA\r\nB\r\n", "<span class=\"ltgreen\">A</span>\n<span class=\"ltgreen\">B</span>\n"},
      // Code page 437 glyphs; NUL, SOH and DEL dropped; HTML's own bytes.
      {"\xc9\xcd\xbb\x00\x01\x7f<&>\""s, "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97&lt;&amp;&gt;&quot;\n"},
      // TAB moves to the next tab stop, BS back over a character, LF down.
      {"A\tB\bC\nD", "A       C\n         D\n"},
      // ESC c resets the terminal: the screen is cleared, the cursor home.
      {"A\r\nB\x1b" "cC", "C\n"},
      // SGR 22 ends the bold: the normal colour after it, the default here.
      {"\x1b[1mM\x1b[22mssage", "<span class=\"white\">M</span>ssage\n"},
      // A lone ESC and an unfinished sequence are dropped.
      {"A\x1b" "B\x1b[1;3", "A\n"},
      // An empty row inside the screen is an empty line; the cells never
      // written at a row's end are left out, the blanks written stay.
      {"A\r\n\r\nB  \r\n", "A\n\nB  \n"},
      {"A\t\r\n\tB\r\n", "A\n        B\n"},
      // Byte 255 is the no-break space, which HTML holds as it is.
      {"A\xff" "B", "A\xc2\xa0" "B\n"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBytes(c.pre, Pre(c.screen))) << c.screen;
  }
}

TEST_F(HtmlPage, LinesThatScrollAwayStandInAMarkedBand) {
  std::string screen;
  for (char line = 'a'; line < 'f'; ++line) screen += std::string(1, line) + "\r\n";
  const std::string page = Page(screen, 3);
  EXPECT_NE(std::string::npos,
            page.find("<p class=\"scrolls\">5 lines: on a 3-line terminal the first three "
                      "lines scroll away: the marked lines scroll away</p>\n"))
      << page;
  EXPECT_TRUE(SameBytes("a\nb\nc\n", Pre(screen, "screen scrolled", 3)));
  EXPECT_TRUE(SameBytes("d\ne\n", Pre(screen, "screen", 3)));
  // A screen that fits has no band.
  EXPECT_EQ(std::string::npos, Page(screen, 6).find("<p class=\"scrolls\">"));
}

TEST_F(HtmlPage, HoldsNoByteThatHtmlForbids) {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  const std::string page =
      ScreenPage(glyphs_, "a heading with \x01 and \x7f",
                 terminal::CallerTerminal(glyphs_, 24).Render(every_byte + "\r\n"));
  for (std::size_t i = 0; i < page.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(page[i]);
    EXPECT_TRUE(byte >= 0x20 ? byte != 0x7f : byte == '\n') << "byte " << int{byte} << " at " << i;
  }
}

// The index lists its links, each with its note when it has one; with no
// link it holds no list at all.
TEST_F(HtmlPage, IndexListsItsLinks) {
  const auto body = [](const std::string& page) {
    const std::size_t start = page.find("<body>\n");
    return start == std::string::npos ? page : page.substr(start);
  };
  EXPECT_TRUE(SameBytes(
      "<body>\n"
      "<h1>Level &lt;5&gt;</h1>\n"
      "<ul>\n"
      "<li><a href=\"main.html\">main menu</a>: screens/MAIN&amp;.CLR</li>\n"
      "<li><a href=\"file.html\">file menu</a></li>\n"
      "</ul>\n"
      "</body>\n"
      "</html>\n",
      body(IndexPage(glyphs_, "Level <5>",
                     {{"main.html", "main menu", "screens/MAIN&.CLR"},
                      {"file.html", "file menu", ""}}))));
  EXPECT_TRUE(SameBytes("<body>\n<h1>Level 5</h1>\n</body>\n</html>\n",
                        body(IndexPage(glyphs_, "Level 5", {}))));
}
