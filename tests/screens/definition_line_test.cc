/*
 * Tables of text and expected results pin how a menu definition line is taken apart: number text
 * becomes a signed 16-bit value, and the level, the key and the description are found by column.
 * The functions work on plain strings, so no files or setup are needed. Malformed or short input
 * is expected to give zero or an empty string.
 */
#include "screens/definition_line.h"

#include <gtest/gtest.h>

using namespace talvorik::shared;
using namespace talvorik::screens;

// Accepted text keeps its low 16 bits, read as signed: 32768 becomes -32768 and 65536 becomes 0.
// Text that is not a number also gives 0. The row of twenty nines tells the two apart, since
// wrapping it would give -1.
TEST(NumberValue, TableOfResults) {
  const struct {
    std::string text;
    int expected;
  } cases[] = {
      {"12", 12},          {"+12", 12},          {"  12", 12},
      {"-3", -3},          {"$1F", 31},          {"$1f", 31},
      {"-$10", -16},       {"$FFFF", -1},        {"32767", 32767},
      {"32768", -32768},   {"65536", 0},         {"2147483647", -1},
      {"-32769", 32767},   {"$000000001", 1},    {"2147483648", 0},
      {"$100000000", 0},   {"", 0},              {"   ", 0},
      {"+", 0},            {"-", 0},             {"$", 0},
      {"12 ", 0},          {"1.5", 0},           {"0x10", 0},
      {"--1", 0},          {"- 1", 0},           {"$-10", 0},
      {"\t12", 0},         {"$FFFFFFFF", -1},    {"-2147483647", 1},
      {"99999999999999999999", 0}, {"0", 0},     {"-0", 0},
      {"+-1", 0},          {"1$", 0},            {"$12G", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, NumberValue(c.text)) << '"' << c.text << '"';
}

// The written value is what the 16-bit result wraps from: NumberValue is
// that value modulo 2^16 whenever the text is a number.
TEST(WrittenNumber, SignAndDigitsBeforeTheWrap) {
  // The written value needs 64 bits, because -$FFFFFFFF is -4294967295, which wraps to 1.
  const struct {
    std::string text;
    bool is_number;
    std::int64_t written;
    int wrapped;
  } cases[] = {
      {"255", true, 255, 255},          {"40000", true, 40000, -25536},
      {"65535", true, 65535, -1},       {"70000", true, 70000, 4464},
      {"-40000", true, -40000, 25536},  {"  -3", true, -3, -3},
      {"$FFFF", true, 65535, -1},       {"-$FFFFFFFF", true, -4294967295, 1},
      {"2147483647", true, 2147483647, -1},
      {"2147483648", false, 0, 0},      {"12 ", false, 0, 0},
  };
  for (const auto& c : cases) {
    std::int64_t written = 0;
    EXPECT_EQ(c.is_number, WrittenNumber(c.text, &written)) << c.text;
    // For rejected text only the return value is checked.
    if (!c.is_number) continue;
    EXPECT_EQ(c.written, written) << c.text;
    EXPECT_EQ(c.wrapped, NumberValue(c.text)) << c.text;
  }
}

TEST(DefinitionLevel, LevelColumnAndComma) {
  // Digits 125 in columns 34 to 36, then a comma.
  const std::string aligned = std::string(33, ' ') + "125,";
  // The message menu's level starts one column later, so the same line gives 25 instead of 125.
  // Commas before the level column are ignored, while one directly at it leaves an empty number,
  // hence 0.
  const struct {
    std::string line;
    const MenuKind* kind;
    int expected;
  } cases[] = {
      {aligned, &kMainMenu, 125},
      {aligned, &kFileMenu, 125},
      {aligned, &kMessageMenu, 25},
      {std::string(33, ' ') + "  25,", &kMainMenu, 25},
      {std::string(33, ' ') + "25 ,", &kMainMenu, 0},
      {std::string(33, ' ') + "25", &kMainMenu, 0},
      {std::string(33, ' ') + ",25,", &kMainMenu, 0},
      {std::string(20, ' ') + "10,", &kMainMenu, 0},
      {std::string(30, 'x') + ",,,10,", &kMainMenu, 10},
      {std::string(33, ' ') + "-5,x,y", &kMainMenu, -5},
      {std::string(33, ' '), &kMainMenu, 0},
      {"", &kMessageMenu, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, DefinitionLevel(c.line, *c.kind)) << '"' << c.line << '"';
}

// A blank in column four is a key of one space; only a shorter line gives an empty key.
TEST(CommandKey, ColumnFour) {
  EXPECT_EQ("", CommandKey(""));
  EXPECT_EQ("", CommandKey("abc"));
  EXPECT_EQ("d", CommandKey("abcd"));
  EXPECT_EQ(" ", CommandKey("abc efg"));
  EXPECT_EQ("G", CommandKey("   G Goodbye,,"));
}

// Leading dots and spaces are dropped but trailing ones stay. The first double comma ends the
// text, and without one the description is empty.
TEST(CommandDescription, FromColumnSixToTheDoubleComma) {
  const struct {
    std::string line;
    std::string expected;
  } cases[] = {
      {"   G Goodbye,,  10,", "Goodbye"},
      {"   G ...  .. Goodbye,,", "Goodbye"},
      {"   G  . . .,,", ""},
      {"   G Goodbye and more", ""},
      {"   G ,,Goodbye", ""},
      {"   G Files, new ones  ,,", "Files, new ones  "},
      {"   G a.b. c ..,,x,,", "a.b. c .."},
      {"12345", ""},
      {"123456,,", "6"},
      {"   G ", ""},
      {"   G,,,", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, CommandDescription(c.line)) << '"' << c.line << '"';
  EXPECT_EQ(250u, CommandDescription("   K " + std::string(250, 'd') + ",,").size());
}
