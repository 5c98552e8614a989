// One screen file as the refresh meets it: what stands at its name, its
// bytes, and its replacement by a whole new screen under a temporary name
// beside it (written, flushed to the disk, renamed over the screen), so
// that a caller sees the old screen or the new one and never a part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "refresh/refresh_failure.h"

namespace talvorik::refresh {

// What stands at a screen's name, symbolic links followed.
enum class ScreenFileKind {
  kNone,       // nothing (or a link that leads nowhere)
  kRegular,    // a regular file
  kDirectory,  // a directory: no screen can be written there
  kOther,      // a device or a FIFO, written in place and never read
};

ScreenFileKind KindOfScreenFile(const std::string& path);

// Reads the whole regular file path into *bytes. Fails with the error
// number and errno value of the failed open or read.
[[nodiscard]] Failure ReadScreenFile(const std::string& path, std::string* bytes);

// The n-th temporary name of a screen written by process pid, beside the
// screen: "<screen>.talvorik-<pid>.tmp", with "-n" before ".tmp" for n > 1,
// the names talvorik's runs use.
std::string TemporaryNameOf(const std::string& screen, int pid, int n);

// Reads a temporary name back: true, with the screen's name and the
// writer's process id, when path has the form TemporaryNameOf makes, or
// that form with "-n" before ".tmp" (a run's second temporary of one screen).
bool ReadTemporaryName(const std::string& path, std::string* screen, int* pid);

// True when no process of that id runs on this system any more.
bool ProcessIsGone(int pid);

// One screen to be written: its name and its new bytes.
struct ScreenWrite {
  std::string path;
  std::string_view bytes;
};

// Makes each path hold exactly its bytes, in the order given, and sets
// *replaced to how many were. A regular file (also one that a symbolic link
// leads to, which is replaced where it lies, the link kept) or a new one is
// replaced whole: first every screen's bytes go to a temporary name beside
// it (TemporaryNameOf, the first free one) with the old file's permission
// bits, owner and group, refusing what a create of the screen would (a
// directory, a file the user may not write: 5); then the file systems that hold them are flushed to the disk, once
// for all; then each temporary file is renamed over its screen, so that a
// caller sees the old screen or the new one and never a part. A device or
// FIFO is written in place, in its turn. On a failure, which names the
// screen, every temporary file not yet renamed is removed: the first
// *replaced screens are new, every other one as it was.
[[nodiscard]] Failure ReplaceScreenFiles(const std::vector<ScreenWrite>& screens,
                                         std::size_t* replaced);

// Removes a temporary file that a stopped run left.
[[nodiscard]] Failure RemoveLeftover(const std::string& path);

}  // namespace talvorik::refresh
