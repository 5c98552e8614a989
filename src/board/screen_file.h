// One screen file as the refresh meets it: what stands at its name, its bytes, and its replacement
// by a whole new screen under a temporary name beside it (written, flushed to the disk, renamed
// over the screen), so that a caller sees the old screen or the new one and never a part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stop/failure.h"

namespace talvorik::board {

// What stands at a screen's name, symbolic links followed.
enum class ScreenFileKind {
  kNone,       // nothing (or a link that leads nowhere)
  kRegular,    // a regular file
  kDirectory,  // a directory: no screen can be written there
  kOther,      // a device or a FIFO, written in place and never read
};

ScreenFileKind KindOfScreenFile(const std::string& path);

// Reads the whole regular file path into *bytes. Fails with the error number and errno value of the
// failed open or read.
[[nodiscard]] stop::Failure ReadScreenFile(const std::string& path, std::string* bytes);

// One screen to be written: its name and its new bytes.
struct ScreenWrite {
  std::string path;
  std::string_view bytes;
};

// Makes each path hold exactly its bytes, in the order given, and sets *replaced to how many were,
// with the file layer's replacement calls: a regular file (also one that a symbolic link leads to,
// replaced where it lies) or a new one is replaced whole. First every screen is written under its
// temporary name beside it (StartUnnotedReplacement: refused where a create of the screen would be,
// a directory or a file the user may not write being 5) and given the old file's permission bits,
// owner and group; then the file systems that hold them are flushed to the disk, once for all; then
// each is renamed over its screen (CommitReplacement), so that a caller sees the old screen or the
// new one and never a part, and the directories the renames were made in are flushed, each once. A
// device or FIFO is written in place at the start. On a failure, which names the screen, every
// temporary file not yet renamed is removed: the first *replaced screens are new, every other one
// as it was.
[[nodiscard]] stop::Failure ReplaceScreenFiles(const std::vector<ScreenWrite>& screens,
                                               std::size_t* replaced);

// Removes a temporary file that a stopped run left.
[[nodiscard]] stop::Failure RemoveLeftover(const std::string& path);

}  // namespace talvorik::board
