// How a program meets its console: the interrupt from the keyboard and the
// terminal's screen.
#pragma once

#include <string_view>

// From now on an interrupt from the keyboard (Ctrl+C; on Windows also
// Ctrl+Break) ends the process at once with exit status interrupt_status,
// writing nothing, and a write to a closed pipe on standard output or
// standard error fails instead of ending the process.
void EndOnInterrupt(int interrupt_status);

// Writes text on standard error; when standard error is a terminal (on
// Windows: the console) its screen is cleared first and the cursor put in
// the top left corner. A failed write is dropped: there is nowhere left to
// tell.
void ShowOnClearedScreen(std::string_view text);
