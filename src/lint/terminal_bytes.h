// Bytes in a title, key or description that the caller's terminal does not
// show as the sysop saw them: UTF-8 characters, which a code page 437
// terminal shows as two to four other characters, and control bytes, which
// reach the terminal raw and act there.
#pragma once

#include <string>
#include <vector>

namespace talvorik::lint {

// The findings' messages for one text as the screens show it. subject
// names it ("main menu title", "key", "description"); first_column is the
// column of its first byte in its file's line. At most one message for
// UTF-8 and one for control bytes, each naming the first such character and
// how many more there are. An LF is a control byte here too: the line end
// findings leave out what is found on a line whose LF ends it.
std::vector<std::string> TerminalByteMessages(const std::string& subject, const std::string& text,
                                              std::size_t first_column);

// The same for a command key, which is one byte: a control byte, or the
// first byte of a UTF-8 character that starts at the key's column and runs
// on into the line. line is the whole definition line.
std::vector<std::string> KeyByteMessages(const std::string& line);

// Whether the byte is a control byte: below 0x20, or DEL, which an ANSI
// terminal drops and a code page 437 one draws.
bool IsControlByte(unsigned char byte);

// The name of a control byte as the findings give it ("TAB", "ESC"), or
// "a control byte" for one without a name of its own.
std::string ControlByteName(unsigned char byte);

}  // namespace talvorik::lint
