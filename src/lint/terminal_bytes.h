// Bytes that a caller's terminal shows otherwise than the sysop saw them: UTF-8 characters, and
// control bytes, which reach the terminal raw.
#pragma once

#include <string>
#include <vector>

namespace talvorik::lint {

// At most one message for UTF-8 and one for control bytes in text, named subject, whose first byte
// stands in first_column: the first of each and how many there are.
std::vector<std::string> TerminalByteMessages(const std::string& subject, const std::string& text,
                                              std::size_t first_column);

// The same for the key of a definition line, one byte: a control byte, or the first of a UTF-8
// character that runs on into the line.
std::vector<std::string> KeyByteMessages(const std::string& line);

// Where the first control byte of text stands (below 0x20, or DEL, which an ANSI terminal drops and
// a code page 437 one draws); npos for none.
std::size_t FirstControlByte(const std::string& text);

// The name of a control byte as the findings give it ("TAB", "ESC"), or "a control byte" for one
// without a name of its own.
std::string ControlByteName(unsigned char byte);

}  // namespace talvorik::lint
