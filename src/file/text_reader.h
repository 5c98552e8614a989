// Reading the host's text files: a line ends at CR, and an LF right after that CR belongs to the
// line end; an LF anywhere else is an ordinary byte. A byte 26 or the end of the file ends the
// readable text and is never passed.
#pragma once

#include <array>
#include <string>

#include "file/file.h"

namespace talvorik::file {

// How many bytes a reader asks the file for at a time.
inline constexpr std::size_t kTextBlockSize = 64 * 1024;

// The end-of-text byte (Ctrl-Z).
inline constexpr char kEndOfText = 26;

// A text file read a block at a time into the reader's own buffer, so that reading a file of any
// length allocates nothing. Moved, never copied; its File closes when it goes, and a close that
// counts is CloseTextReader.
struct TextReader {
  File file;
  std::string path;                        // the name it was opened by
  std::array<char, kTextBlockSize> block;  // the block read last
  std::size_t filled = 0;                  // how many bytes of block came from the file
  std::size_t next = 0;                    // position of the next byte in block
  bool file_ended = false;
};

// What ended a line that ReadTextLine read.
enum class TextLineEnd {
  kCarriageReturn,  // a CR (with the LF right after it, if any)
  kEndOfTextByte,   // the reader stopped in front of a byte 26
  kEndOfFile,       // no byte was left
};

// Opens path for reading as a text file.
Status OpenTextReader(const std::string& path, TextReader* reader);

// Sets *at_end when no byte is left or the next byte is 26.
Status AtTextEnd(TextReader& reader, bool* at_end);

// Reads one line: the bytes up to the next CR, byte 26 or the end of the file, at most capacity of
// them; the rest of the line is skipped up to and including its CR and one LF right after it. At
// the end of the text the line is empty. *end tells what ended it.
Status ReadTextLine(TextReader& reader, std::size_t capacity, std::string* line, TextLineEnd* end);

// Steps over a byte 26 in front of the reader, so that what a file holds past the end of its text
// can be read; nothing otherwise. Fails only as reading fails.
Status SkipEndOfText(TextReader& reader);

Status CloseTextReader(TextReader& reader);

}  // namespace talvorik::file
