// Where the bytes of one screen go: the file that talvorik writes, or a
// string in memory for tools that show a screen without writing it. The
// composition of a screen goes through these steps alone, so that both
// receive the same bytes in the same pieces.
#pragma once

#include <string>
#include <string_view>

#include "file/file.h"
#include "screens/screen_style.h"
#include "stop/code_locations.h"
#include "stop/failure.h"

namespace talvorik::screens {

struct ScreenTarget {
  bool in_memory = false;
  std::string path;   // on disk: the screen file
  file::File file;    // on disk: open during one step of the composition
  std::string bytes;  // in memory: the screen as composed so far
};

// The two screens of one menu.
struct ScreenPair {
  ScreenTarget color;
  ScreenTarget plain;
};

// The screens as the files names gives.
ScreenPair ScreensOnDisk(const ScreenNames& names);

// Both screens in memory, empty.
ScreenPair ScreensInMemory();

// Starts a screen anew: on disk the file is created, replacing any file of
// its name; in memory the bytes are emptied. A failed create is returned as
// detected at where.
stop::Failure StartScreen(ScreenTarget* target, stop::CodeLocation where);

// Reopens a started screen to append to it; on disk the file must exist.
stop::Failure ReopenScreen(ScreenTarget* target, stop::CodeLocation where);

// Appends bytes to the open screen.
stop::Failure AddToScreen(ScreenTarget* target, std::string_view bytes,
                          stop::CodeLocation where);

// Ends the step: on disk the file is closed, and the close is checked.
stop::Failure CloseScreen(ScreenTarget* target, stop::CodeLocation where);

}  // namespace talvorik::screens
