// The registry of the temporary files the process has created and not yet renamed into place or
// removed, so that an interrupted run leaves no part of a file under a name it made up.
#pragma once

#include <cstddef>
#include <string>

namespace talvorik::stop {

// A run has at most the two screens of one menu, or the run record, in progress.
inline constexpr std::size_t kTemporaryFilesAtOnce = 4;
inline constexpr std::size_t kTemporaryPathRoom = 4096;  // the longest path kept, with its NUL

// Notes path before it is created; false, noting nothing, when the table is full or path long.
[[nodiscard]] bool NoteTemporaryFile(const std::string& path);

// Whether path is noted: a temporary of this run, which no other file it writes may take.
bool IsTemporaryFileNoted(const std::string& path);

// Forgets path (renamed or removed); a path not noted is ignored.
void ForgetTemporaryFile(const std::string& path);

// Removes every noted file and forgets them all, reporting nothing. Safe in a signal handler: it
// calls nothing but unlink and touches only the fixed table.
void RemoveTemporaryFiles();

}  // namespace talvorik::stop
