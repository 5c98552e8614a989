#include "refresh/screen_file.h"

#include <algorithm>
#include <cerrno>

#include "file/file.h"
#include "file/replacement.h"

namespace talvorik::refresh {

namespace {

// The bytes asked for at a time. The block lies on the stack, so a larger value costs stack space.
constexpr std::size_t kReadBlock = 64 * 1024;

// The failure of a call on a screen being replaced, named by the screen.
Failure ReplacementFailure(int error, const file::Replacement& replacement,
                           const file::File& file) {
  return FailureOf(file::FailureOf(error, stop::CodeLocation{}, replacement, file),
                   FileAction::kWrite);
}

// Starts one screen, writes its bytes and gives it the old file's
// permission bits, owner and group; not yet flushed.
Failure WriteTemporary(const ScreenWrite& screen, file::Replacement* replacement) {
  file::File file;
  int error = file::StartUnnotedReplacement(screen.path, replacement, &file);
  // Each step runs only while error is 0, so the first error is the one returned.
  if (error == 0) error = file::WriteAllBytes(file, screen.bytes);
  if (error == 0) error = file::SettleReplacement(file, *replacement);
  // The result of closing counts too, as some file systems report a failed write only then.
  if (error == 0) error = file::CloseFile(file);
  return ReplacementFailure(error, *replacement, file);
}

// Flushes the file systems of the temporary files' directories, each once.
Failure FlushAll(const std::vector<file::Replacement>& replacements) {
  std::vector<std::string> flushed;
  for (const file::Replacement& replacement : replacements) {
    // An entry without a temporary name has nothing waiting to be renamed, as with a device
    // written in place.
    if (replacement.temporary.empty()) continue;
    const std::string directory = file::DirectoryPart(replacement.temporary);
    // Directories are compared as text; two spellings of one directory only cost a second flush.
    if (std::find(flushed.begin(), flushed.end(), directory) != flushed.end()) continue;
    int os_errno = 0;
    // The failure names the screen and not the directory that was flushed.
    if (int error = file::FlushFileSystem(directory, &os_errno))
      return FailureOf(error, os_errno, replacement.name, FileAction::kWrite);
    flushed.push_back(directory);
  }
  return Failure{};
}

// Entries before from are already renamed and must stay. Entries never started are passed on as
// well, in their default state.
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

Failure ReadScreenFile(const std::string& path, std::string* bytes) {
  // Cleared first, so old contents never mix in. After a failed read *bytes holds the blocks read
  // until then and must not be judged.
  bytes->clear();
  file::File file;
  if (int error = file::OpenForReading(path, &file))
    return FailureOf(error, file.os_errno, path, FileAction::kRead);
  char block[kReadBlock];
  for (;;) {
    std::size_t count = 0;
    if (int error = file::ReadBytes(file, block, sizeof block, &count))
      return FailureOf(error, file.os_errno, path, FileAction::kRead);
    // A count of 0 is the end of the file; a block that is only partly filled is appended as it is
    // and the reading goes on.
    if (count == 0) break;
    bytes->append(block, count);
  }
  return Failure{};
}

bool ProcessIsGone(int pid) { return file::TemporaryMakerGone(pid); }

Failure ReplaceScreenFiles(const std::vector<ScreenWrite>& screens,
                           std::size_t* replaced) {
  *replaced = 0;
  // Made at full size at once, so that each screen has its entry even if an earlier one fails.
  std::vector<file::Replacement> replacements(screens.size());
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (Failure failure = WriteTemporary(screens[i], &replacements[i]); Failed(failure)) {
      DiscardFrom(&replacements, 0);
      return failure;
    }
  }
  // Must come before the renames: otherwise a power failure could leave a screen's name on data
  // that never reached the disk.
  if (Failure failure = FlushAll(replacements); Failed(failure)) {
    DiscardFrom(&replacements, 0);
    return failure;
  }
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (int error = file::CommitReplacement(&replacements[i])) {
      // Built before the discard, which is given the same entry to change. The file was closed in
      // the first pass, so an empty one stands in for it.
      const Failure failure = ReplacementFailure(error, replacements[i], file::File{});
      // Starts at i, so the temporary of the failed rename goes too, while the screens before it
      // stay new.
      DiscardFrom(&replacements, i);
      return failure;
    }
    ++*replaced;
  }
  return Failure{};
}

Failure RemoveLeftover(const std::string& path) {
  int os_errno = 0;
  // The removal first: the order in which a call's arguments are taken is
  // not fixed, and os_errno must be read after it.
  const int error = file::RemoveFileChecked(path, &os_errno);
  return FailureOf(error, os_errno, path, FileAction::kRemove);
}

}  // namespace talvorik::refresh
