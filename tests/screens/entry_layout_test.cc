/*
 * Pins down the bytes EntryBytes writes for one menu entry: the colour sequences, the columns the
 * parts land on, and the padding after the description. The cases pair a framed or unframed
 * FrameSet with a LayoutState for the left half, the right half or a whole line. The first test
 * checks the colours; the later ones use PlainColors, so that a byte offset is also a visible
 * column.
 */
#include "screens/entry_layout.h"

#include <gtest/gtest.h>


#include "screens/style_tables.h"
#include "support/test_support.h"

using namespace talvorik::shared;
using namespace talvorik::screens;

namespace {

// Distinct stand-ins for the four sequences, so that each shows where it
// lands.
ScreenColors TestColors() {
  ScreenColors colors;
  colors.frame = "\x1b[41m";
  colors.text = "\x1b[42m";
  colors.key = "\x1b[43m";
  colors.bracket = "\x1b[44m";
  colors.reset = "\x1b[0m";
  return colors;
}

FrameSet Framed() {
  std::string color;
  return BuildFrameSet('\xba', &color);
}

// A side byte of 0 gives the unframed form: a sixth leading space stands in for the left side, and
// the right side is left out.
FrameSet Unframed() {
  std::string color;
  return BuildFrameSet('\0', &color);
}

// The first value is the column, '1' for left and '2' for right. On the left, a 3 in the second
// makes the entry fill the line and close it; on the right it changes nothing, as "right with
// marker 3" shows.
const LayoutState kLeft{'1', 0};
const LayoutState kRight{'2', 0};
const LayoutState kRightLast{'2', 3};
const LayoutState kAlone{'1', 3};

std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The visible column (1-based) of the first "<" in a line.
std::size_t BracketColumn(const std::string& bytes) {
  // Without a "<", find yields npos and adding 1 wraps to 0, which is no column.
  return StripColorSequences(bytes).find('<') + 1;
}

}  // namespace

TEST(EntryBytes, TheSixColourForms) {
  const ScreenColors c = TestColors();
  // Key and description share 30 columns on the left, 24 on the right and 59 alone. "G" and
  // "Goodbye" take 8 of them, hence the gaps of 22, 16 and 51. Unframed entries reset the colour
  // before the gap; framed ones carry the text colour through it.
  const struct {
    const char* name;
    FrameSet frame;
    LayoutState layout;
    std::string expected;
  } cases[] = {
      {"left framed", Framed(), kLeft,
       Spaces(5) + c.frame + "\xba" + c.bracket + "  <" + c.key + "G" + c.bracket +
           ">.. " + c.text + "Goodbye" + Spaces(22)},
      {"right framed", Framed(), kRight,
       c.bracket + "<" + c.key + "G" + c.bracket + ">.. " + c.text + "Goodbye" +
           Spaces(16) + c.frame + "\xba\r\n"},
      {"alone framed", Framed(), kAlone,
       Spaces(5) + c.frame + "\xba" + c.bracket + "  <" + c.key + "G" + c.bracket +
           ">.. " + c.text + "Goodbye" + Spaces(51) + c.frame + "\xba\r\n"},
      {"left unframed", Unframed(), kLeft,
       Spaces(6) + c.bracket + "  <" + c.key + "G" + c.bracket + ">.. " + c.text +
           "Goodbye" + c.reset + Spaces(22)},
      {"right unframed", Unframed(), kRight,
       c.bracket + "<" + c.key + "G" + c.bracket + ">.. " + c.text + "Goodbye" +
           c.reset + Spaces(16) + "\r\n"},
      {"alone unframed", Unframed(), kAlone,
       Spaces(6) + c.bracket + "  <" + c.key + "G" + c.bracket + ">.. " + c.text +
           "Goodbye" + c.reset + Spaces(51) + "\r\n"},
      {"right with marker 3", Framed(), kRightLast,
       c.bracket + "<" + c.key + "G" + c.bracket + ">.. " + c.text + "Goodbye" +
           Spaces(16) + c.frame + "\xba\r\n"},
  };
  for (const auto& k : cases) {
    const std::string colour = EntryBytes("G", "Goodbye", k.frame, c, k.layout);
    EXPECT_TRUE(SameBytes(k.expected, colour)) << k.name;
    // The plain form is the colour form without its sequences.
    EXPECT_TRUE(SameBytes(StripColorSequences(colour),
                          EntryBytes("G", "Goodbye", k.frame, PlainColors(), k.layout)))
        << k.name;
  }
}

TEST(EntryBytes, GeometryOfFittingEntries) {
  // A framed line of a left and a right entry: "<" at 9 and 44, side at 6
  // and 73, 73 columns in all.
  for (const FrameSet& frame : {Framed(), Unframed()}) {
    // Each length is the longest that still leaves its natural gap of one: 1 + 28 of 30 here, 1 +
    // 22 of 24 on the right and 1 + 57 of 59 alone.
    const std::string left = EntryBytes("K", std::string(28, 'l'), frame, PlainColors(), kLeft);
    const std::string right = EntryBytes("K", std::string(22, 'r'), frame, PlainColors(), kRight);
    const std::string line = left + right;
    EXPECT_EQ(9u, BracketColumn(left));
    // The search starts past the left entry's "<" at index 8, so it finds the right entry's at
    // index 43.
    EXPECT_EQ(44u, line.find('<', 10) + 1);
    // The 2 is CR LF. An unframed line lacks only the closing side, so it ends at column 72.
    EXPECT_EQ(frame.framed ? 73u + 2 : 72u + 2, line.size());
    const std::string alone = EntryBytes("K", std::string(57, 'a'), frame, PlainColors(), kAlone);
    EXPECT_EQ(9u, BracketColumn(alone));
    EXPECT_EQ(line.size(), alone.size());
    if (frame.framed) {
      EXPECT_EQ('\xba', line[5]);
      EXPECT_EQ('\xba', line[72]);
      EXPECT_EQ('\xba', alone[72]);
    }
  }
}

TEST(EntryBytes, GapIsNeverBelowOneSpace) {
  const FrameSet frame = Framed();
  const ScreenColors plain = PlainColors();
  // The lengths sit around the point where the natural gap reaches zero. On the left, 1 + 28
  // leaves one space of 30; 1 + 29 leaves none and still gets one. Longer text pushes the side to
  // the right.
  const struct {
    std::string key, description;
    LayoutState layout;
    std::string expected_tail;  // what follows the description
  } cases[] = {
      {"K", std::string(28, 'd'), kLeft, " "},
      {"K", std::string(29, 'd'), kLeft, " "},
      {"K", std::string(200, 'd'), kLeft, " "},
      {"K", std::string(23, 'd'), kRight, " \xba\r\n"},
      {"K", std::string(40, 'd'), kRight, " \xba\r\n"},
      {"K", std::string(58, 'd'), kAlone, " \xba\r\n"},
      {"K", std::string(250, 'd'), kAlone, " \xba\r\n"},
      {"", "", kRight, Spaces(24) + "\xba\r\n"},
      {"K", "", kRight, Spaces(23) + "\xba\r\n"},
  };
  for (const auto& c : cases) {
    const std::string bytes = EntryBytes(c.key, c.description, frame, plain, c.layout);
    // Only a left-column entry opens the line, so only its head has the indent and the side. The
    // description is expected whole at every length.
    const std::string head = (c.layout.column == '1' ? Spaces(5) + "\xba  <" : "<") + c.key +
                             ">.. " + c.description;
    EXPECT_TRUE(SameBytes(head + c.expected_tail, bytes))
        << c.key.size() + c.description.size() << " characters";
  }
}
