// One screen file as the refresh meets it: what stands at its name, its
// bytes, and its replacement by a whole new screen under a temporary name
// beside it (written, flushed to the disk, renamed over the screen), so
// that a caller sees the old screen or the new one and never a part.
#pragma once

#include <string>
#include <string_view>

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

// The temporary name of a screen written by process pid:
// "<screen>.<pid>.tmp", beside the screen.
std::string TemporaryNameOf(const std::string& screen, int pid);

// Reads a temporary name back: true, with the screen's name and the
// writer's process id, when path has the form TemporaryNameOf makes.
bool ReadTemporaryName(const std::string& path, std::string* screen, int* pid);

// True when no process of that id runs on this system any more.
bool ProcessIsGone(int pid);

// Makes path hold exactly bytes. A regular file (also one that a symbolic
// link leads to, which is replaced where it lies, the link kept) or a new
// one is replaced whole: the bytes go to a temporary name beside it, are
// flushed to the disk, and the temporary file is renamed over the screen;
// an existing file's permission bits, owner and group are kept. A device
// or FIFO is written in place. On a failure the temporary file is removed
// and the screen is as it was; the failure names path.
[[nodiscard]] Failure ReplaceScreenFile(const std::string& path,
                                        std::string_view bytes);

// Removes a temporary file that a stopped run left.
[[nodiscard]] Failure RemoveLeftover(const std::string& path);

}  // namespace talvorik::refresh
