// Where the bytes of one screen go: the file that talvorik writes, or a
// string in memory for tools that show a screen without writing it. The
// composition of a screen goes through these steps alone, so that both
// receive the same bytes in the same pieces. On disk a screen is written
// whole under a temporary name and renamed over its name once finished
// (file/replacement.h); until then its old file stays as it was.
#pragma once

#include <string>
#include <string_view>

#include "file/file.h"
#include "file/replacement.h"
#include "screens/screen_style.h"
#include "stop/code_locations.h"
#include "stop/failure.h"

namespace talvorik::screens {

struct ScreenTarget {
  bool in_memory = false;
  std::string path;                 // on disk: the screen's name
  file::Replacement replacement;    // on disk: where its bytes go
  file::File file;                  // on disk: open during one step of the composition
  std::string bytes;                // in memory: the screen as composed so far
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

// Each step returns its failure, detected at where, with the screen's name;
// a screen that goes before its commit removes its temporary file.

// Starts a screen anew: on disk its temporary file is created (the screen's
// old file stays until CommitScreen); in memory the bytes are emptied.
stop::Failure StartScreen(ScreenTarget* target, stop::CodeLocation where);

// Reopens a started screen to append to it; on disk its temporary file must
// exist.
stop::Failure ReopenScreen(ScreenTarget* target, stop::CodeLocation where);

// Appends bytes to the open screen.
stop::Failure AddToScreen(ScreenTarget* target, std::string_view bytes,
                          stop::CodeLocation where);

// Ends the step: on disk the file is closed, and the close is checked.
stop::Failure CloseScreen(ScreenTarget* target, stop::CodeLocation where);

// After the screen's last byte, while it is open: on disk it gets the old
// screen's permission bits, owner and group where the run may set them,
// and is flushed to the medium.
stop::Failure FlushScreen(ScreenTarget* target, stop::CodeLocation where);

// Puts the finished screen in place: on disk its temporary file is renamed
// over the screen's name.
stop::Failure CommitScreen(ScreenTarget* target, stop::CodeLocation where);

}  // namespace talvorik::screens
