/*
 * Tells what stands at a path, reads a screen whole, and replaces a batch of screens in stages.
 * One Replacement per screen, at the same index, carries its state from WriteTemporary through
 * FlushAll, the renames and FlushRenamed. A failure before the first rename discards the temporary
 * files of the whole batch; a failed rename discards only from that screen on.
 */
#include "board/screen_file.h"

#include <algorithm>
#include <cerrno>

#include "file/file.h"
#include "file/replacement.h"

namespace talvorik::board {

namespace {

constexpr std::size_t kReadBlock = std::size_t{64} * 1024;

// The failure of a call on a screen being replaced, named by the screen.
stop::Failure WriteFailure(file::Status status, const std::string& screen) {
  // An ok status has to come out as an ok failure, because WriteTemporary passes its status here
  // on success too.
  return file::FailureOf(status, stop::kNoCodeLocation, screen, stop::FileAction::kWrite);
}

// Starts one screen, writes its bytes and gives it the old file's permission bits, owner and group;
// not yet flushed.
stop::Failure WriteTemporary(const ScreenWrite& screen, file::Replacement* replacement) {
  file::File file;
  file::Status status = file::StartUnnotedReplacement(screen.path, replacement, &file);
  // Each step runs only while the status is ok, so the first error is the one reported. Settling
  // works on the open file and so comes before the close.
  if (status.ok()) status = file::WriteAllBytes(file, screen.bytes);
  if (status.ok()) status = file::SettleReplacement(file, *replacement);
  if (status.ok()) status = file::CloseFile(file);
  return WriteFailure(status, screen.path);
}

// Flushes the file systems of the temporary files' directories, each once.
stop::Failure FlushAll(const std::vector<file::Replacement>& replacements) {
  std::vector<std::string> flushed;
  for (const file::Replacement& replacement : replacements) {
    // A screen without a temporary file has nothing to flush at this stage.
    if (replacement.temporary.empty()) continue;
    const std::string directory = file::DirectoryPart(replacement.temporary);
    if (std::find(flushed.begin(), flushed.end(), directory) != flushed.end()) continue;
    if (const file::Status status = file::FlushFileSystem(directory); !status.ok())
      return WriteFailure(status, replacement.name);
    flushed.push_back(directory);
  }
  return stop::NoFailure();
}

// Flushes the directories the renames were made in, each once, so that the renames survive a power
// cut.
stop::Failure FlushRenamed(const std::vector<file::Replacement>& replacements) {
  std::vector<std::string> flushed;
  for (const file::Replacement& replacement : replacements) {
    if (replacement.in_place) continue;
    // The target's directory is the one the rename changes; for a symbolic link it can differ from
    // the directory in the screen's name.
    const std::string directory = file::DirectoryPart(replacement.target);
    if (std::find(flushed.begin(), flushed.end(), directory) != flushed.end()) continue;
    if (const file::Status status = file::FlushDirectory(directory); !status.ok())
      return WriteFailure(status, replacement.name);
    flushed.push_back(directory);
  }
  return stop::NoFailure();
}

// After a failed WriteTemporary this also meets entries that were never started, so
// DiscardReplacement has to accept a default Replacement.
void DiscardFrom(std::vector<file::Replacement>* replacements, std::size_t from) {
  for (std::size_t i = from; i < replacements->size(); ++i)
    file::DiscardReplacement(&(*replacements)[i]);
}

}  // namespace

ScreenFileKind KindOfScreenFile(const std::string& path) {
  const file::PathAttributes attributes = file::QueryAttributes(path);
  if (!attributes.exists) return ScreenFileKind::kNone;
  if (attributes.is_directory) return ScreenFileKind::kDirectory;
  if (attributes.special != nullptr) return ScreenFileKind::kOther;
  return ScreenFileKind::kRegular;
}

stop::Failure ReadScreenFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  file::File file;
  if (const file::Status status = file::OpenForReading(path, &file); !status.ok())
    return file::FailureOf(status, stop::kNoCodeLocation, path);
  char block[kReadBlock];
  for (;;) {
    std::size_t count = 0;
    if (const file::Status status = file::ReadBytes(file, block, sizeof block, &count);
        !status.ok())
      return file::FailureOf(status, stop::kNoCodeLocation, path);
    // A zero count marks the end, so an empty file gives empty bytes and no failure. A read that
    // fails midway leaves the part read so far in *bytes.
    if (count == 0) break;
    bytes->append(block, count);
  }
  return stop::NoFailure();
}

stop::Failure ReplaceScreenFiles(const std::vector<ScreenWrite>& screens, std::size_t* replaced) {
  *replaced = 0;
  std::vector<file::Replacement> replacements(screens.size());
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (stop::Failure failure = WriteTemporary(screens[i], &replacements[i]); !failure.ok()) {
      DiscardFrom(&replacements, 0);
      return failure;
    }
  }
  // The contents have to be on the disk before any rename; otherwise a power cut could leave a
  // screen's name on missing or partial data.
  if (stop::Failure failure = FlushAll(replacements); !failure.ok()) {
    DiscardFrom(&replacements, 0);
    return failure;
  }
  for (std::size_t i = 0; i < screens.size(); ++i) {
    // If the second of three renames fails, *replaced stays 1 and entries 1 and 2 are discarded,
    // while screen 0 keeps its new contents.
    if (const file::Status status = file::CommitReplacement(&replacements[i]); !status.ok()) {
      stop::Failure failure = WriteFailure(status, replacements[i].name);
      DiscardFrom(&replacements, i);
      return failure;
    }
    ++*replaced;
  }
  // Every screen is replaced by now, so a failure from here comes with *replaced equal to
  // screens.size().
  return FlushRenamed(replacements);
}

stop::Failure RemoveLeftover(const std::string& path) {
  return file::FailureOf(file::RemoveFile(path), stop::kNoCodeLocation, path,
                         stop::FileAction::kRemove);
}

}  // namespace talvorik::board
