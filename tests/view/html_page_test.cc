// The HTML page of a screen: which class each colour sequence gives the
// text after it, and what becomes of the bytes HTML cannot hold.
#include "view/html_page.h"

#include <gtest/gtest.h>

#include "screens/style_tables.h"
#include "support/test_support.h"

using namespace talvorik::screens;
using namespace talvorik::view;

namespace {

using namespace std::string_literals;

class HtmlPage : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0, OpenCp437Converter(&converter_)); }

  // The content of the page's <pre> element.
  std::string Pre(const std::string& screen) {
    const std::string page = ScreenPage(converter_, "heading", screen);
    const std::string open = "<pre class=\"screen\">\n";
    const std::size_t start = page.find(open);
    const std::size_t end = page.find("</pre>");
    if (start == std::string::npos || end == std::string::npos) {
      ADD_FAILURE() << "no <pre> in " << page;
      return std::string();
    }
    return page.substr(start + open.size(), end - start - open.size());
  }

  Cp437Converter converter_;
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
  const std::string page = ScreenPage(converter_, "heading", "X\r\n");
  for (const char* rule : rules)
    EXPECT_NE(std::string::npos, page.find(rule)) << rule << "is not in\n" << page;
}

TEST_F(HtmlPage, SequencesActAsOnATerminal) {
  const struct {
    std::string screen;
    std::string pre;
  } cases[] = {
      // The unframed style's black after a bold colour keeps the bold: grey.
      {"\x1b[1;33mA\x1b[30mB", "<span class=\"yellow\">A</span><span class=\"grey\">B</span>\n"},
      {"\x1b[0m\x1b[33mA\x1b[30mB", "<span class=\"brown\">A</span><span class=\"black\">B</span>\n"},
      // The reset gives the default colour, which has no class.
      {"\x1b[1;36mA\x1b[0mB\x1b[1;37m\x1b[mC", "<span class=\"ltcyan\">A</span>B" "C\n"},
      // Sequences of one colour make one span; others are left out.
      {"\x1b[1;36mA\x1b[1;36mB\x1b[2JC\x1b[5mD", "<span class=\"ltcyan\">ABCD</span>\n"},
      // A colour stays in force over the line end; each line has its own spans.
      {"\x1b[1;32mA\r\nB\r\n", "<span class=\"ltgreen\">A</span>\n<span class=\"ltgreen\">B</span>\n"},
      // Code page 437 glyphs, NUL and other control bytes, HTML's own bytes.
      {"\xc9\xcd\xbb\x00\x01\x7f<&>\""s, "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97   &lt;&amp;&gt;&quot;\n"},
      // SGR 22 ends the bold: the normal colour after it, the default here.
      {"\x1b[1mM\x1b[22mssage", "<span class=\"white\">M</span>ssage\n"},
      // A lone ESC and an unfinished sequence are dropped.
      {"A\x1b" "B\x1b[1;3", "A\n"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBytes(c.pre, Pre(c.screen))) << c.screen;
  }
}

TEST_F(HtmlPage, HoldsNoByteThatHtmlForbids) {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  const std::string page = ScreenPage(converter_, "a heading with \x01 and \x7f", every_byte + "\r\n");
  for (std::size_t i = 0; i < page.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(page[i]);
    EXPECT_TRUE(byte >= 0x20 ? byte != 0x7f : byte == '\n') << "byte " << int{byte} << " at " << i;
  }
}
