// How a program meets its console: the arguments typed and the terminal's
// screen. (The interrupt from the keyboard is the stop layer's.)
#pragma once

#include <string_view>

namespace talvorik::file {

// The command-line arguments in the bytes the file layer takes names in:
// on POSIX argv itself; on Windows the arguments as typed (read again in
// Unicode) in the OEM code page, so that a name typed at the console names
// the file DOS would have opened and a level keeps DOS's bytes. The array
// lives as long as the process and ends with a null pointer, as argv does.
char** ArgumentsAsNames(int argc, char** argv);

// Writes text on standard error; when standard error is a terminal (on
// Windows: the console) its screen is cleared first and the cursor put in
// the top left corner. A failed write is dropped: there is nowhere left to
// tell.
void ShowOnClearedScreen(std::string_view text);

}  // namespace talvorik::file
