// The registry of the temporary files that the running process has
// created and not yet renamed into place or removed. A failed run and an
// interrupted one remove them all before they end, so that no part of a
// file is left behind under a name the run made up.
#pragma once

#include <cstddef>
#include <string>

namespace talvorik::stop {

// How many temporary files the registry holds at once. A run has at most
// the two screens of one menu, or the run record, in progress.
inline constexpr std::size_t kTemporaryFilesAtOnce = 4;

// The longest path, with its terminating NUL, that the registry keeps.
inline constexpr std::size_t kTemporaryPathRoom = 4096;

// Notes path as a temporary file of this process, before it is created.
// False, and nothing noted, when the table is full or the path too long.
[[nodiscard]] bool NoteTemporaryFile(const std::string& path);

// Whether path is noted: a run's own temporary file, which no other file
// it writes may take as its temporary name.
bool IsTemporaryFileNoted(const std::string& path);

// Forgets path (after its rename or its removal); a path not noted is
// ignored.
void ForgetTemporaryFile(const std::string& path);

// Removes every noted file and forgets them all. Safe to call from a
// signal handler: it makes no call but unlink and touches only the fixed
// table. A file that is already gone is no error; nothing is reported.
void RemoveTemporaryFiles();

}  // namespace talvorik::stop
