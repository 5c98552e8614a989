// The commands that mend a file, as a finding names them: written for the
// sysop's shell, with the file's name quoted where the shell needs it.
#pragma once

#include <string>

namespace talvorik::lint {

// The text as one shell word: as it stands when it holds only letters,
// digits and "_-./+,:@%=", otherwise between single quotes.
std::string ShellQuoted(const std::string& text);

// The file name as one shell word that no command takes for an option:
// ShellQuoted, with "./" before a name that begins with "-".
std::string ShellWord(const std::string& name);

// Converts the file's line ends to CR LF in place ("unix2dos FILE"; with
// "-f" when the file holds a byte 26, which unix2dos takes for binary),
// followed by the sed command that does the same without unix2dos.
std::string CrLfCommand(const std::string& file, bool holds_end_of_text);

// Removes a UTF-8 byte-order mark from the start of the file in place, and
// gives it CR LF line ends ("unix2dos -r FILE", "-f" as above, and sed).
std::string WithoutByteOrderMarkCommand(const std::string& file, bool holds_end_of_text);

// Removes every byte 26 from the file in place.
std::string WithoutEndOfTextCommand(const std::string& file);

}  // namespace talvorik::lint
