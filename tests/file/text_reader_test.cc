/*
 * Checks how text files are split into lines: a CR ends a line, one LF right after it is dropped,
 * and byte 26 ends the text. The table cases go through ReadAll, which writes the bytes to a
 * temporary file, then opens, reads and closes it. The last test calls the reader directly,
 * because ReadAll stops at the end of the text and so never reads past it.
 */
#include "file/text_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_support.h"

using namespace talvorik::file;

namespace {

// Reads lines until the end of the text, as the definition scan does.
std::vector<std::string> ReadAll(const std::string& bytes, std::size_t capacity) {
  TempDir dir;
  WriteFile(dir / "t", bytes);
  TextReader reader;
  EXPECT_EQ(0, OpenTextReader(dir / "t", &reader).error);
  std::vector<std::string> lines;
  bool at_end = false;
  // A failed end check also ends the loop, so the caller then compares only the lines read so far.
  while (AtTextEnd(reader, &at_end).ok() && !at_end) {
    std::string line;
    TextLineEnd end = TextLineEnd::kEndOfFile;
    EXPECT_EQ(0, ReadTextLine(reader, capacity, &line, &end).error);
    lines.push_back(line);
  }
  EXPECT_EQ(0, CloseTextReader(reader).error);
  return lines;
}

}  // namespace

TEST(TextReader, LineEndsAndEndOfText) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* name;
    // A std::string with an explicit length keeps the NUL case whole; a plain C string would stop
    // after "a".
    std::string bytes;
    std::size_t capacity;
    Lines expected;
  } cases[] = {
      {"crlf", "ab\r\ncd\r\n", 10, {"ab", "cd"}},
      {"cr alone", "ab\rcd", 10, {"ab", "cd"}},
      {"lf is ordinary", "ab\ncd\r\n", 10, {"ab\ncd"}},
      {"lf before cr", "ab\n\r\n", 10, {"ab\n"}},
      {"one lf after cr only", "ab\r\n\ncd", 10, {"ab", "\ncd"}},
      {"cr cr makes an empty line", "ab\r\r\ncd", 10, {"ab", "", "cd"}},
      {"last line without cr", "ab\r\ncd", 10, {"ab", "cd"}},
      {"trailing empty line", "ab\r\n\r\n", 10, {"ab", ""}},
      {"byte 26 ends the text", "ab\r\n\x1a" "cd\r\n", 10, {"ab"}},
      {"byte 26 inside a line", "ab\x1a" "cd\r\nef", 10, {"ab"}},
      {"cut at capacity", "abcdef\r\ngh", 3, {"abc", "gh"}},
      {"cut stops at 26", "abcdef\x1agh", 3, {"abc"}},
      {"nul and 0xff kept", std::string("a\0\xff\r\n", 5), 10, {std::string("a\0\xff", 3)}},
      {"empty file", "", 10, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, ReadAll(c.bytes, c.capacity)) << c.name;
}

TEST(TextReader, LineEndAcrossTheReadBlock) {
  // The CR is the last byte of the first 64 KiB block, its LF the first
  // byte of the next one.
  const std::string first(65535, 'x');
  // The capacity exceeds 65535, so the long line is not cut. An LF not dropped across the blocks
  // would show up as "\nnext".
  const auto lines = ReadAll(first + "\r\nnext\r\n", 70000);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(first, lines[0]);
  EXPECT_EQ("next", lines[1]);
}

TEST(TextReader, ReadingPastTheEndGivesEmptyValues) {
  TempDir dir;
  WriteFile(dir / "t", "one\x1atwo");
  TextReader reader;
  ASSERT_EQ(0, OpenTextReader(dir / "t", &reader).error);
  std::string line;
  // Starts at a value the reads must not leave, so the check below proves that they set it.
  TextLineEnd end = TextLineEnd::kCarriageReturn;
  for (const char* expected : {"one", "", ""}) {
    ASSERT_EQ(0, ReadTextLine(reader, 255, &line, &end).error);
    EXPECT_EQ(expected, line);
    EXPECT_EQ(TextLineEnd::kEndOfTextByte, end);
  }
  EXPECT_EQ(0, CloseTextReader(reader).error);
}
