/*
 * Backs the fuzz targets with scratch directories, file access and a reference line reader. A
 * failure in the helpers goes through Fail, which aborts, so callers need no error paths.
 * TextModel keeps its own position in a view of the input, so that input must outlive it.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "support/files.h"

namespace fuzz {

void Fail(const std::string& what) {
  std::fprintf(stderr, "\n*** fuzz invariant broken: %s\n", what.c_str());
  std::fflush(stderr);
  // abort runs no destructors, so a live ScratchDir stays on disk.
  std::abort();
}

ScratchDir::ScratchDir(const char* tag)
    : path_(MakeScratchDirectory(std::string("talvorik-fuzz-") + tag)) {
  if (path_.empty())
    Fail("cannot create a temporary directory: " +
         std::string(std::strerror(errno)));
}

ScratchDir::~ScratchDir() { RemoveScratchDirectory(path_); }

void WriteOrFail(const std::string& path, std::string_view bytes) {
  if (!WriteWholeFile(path, bytes)) Fail("cannot write " + path);
}

std::string ReadOrFail(const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) Fail("cannot read " + path);
  return *bytes;
}

std::vector<std::string> FilesUnder(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
       !error && it != std::filesystem::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_regular_file(error))
      names.push_back(it->path().lexically_relative(dir).string());
  }
  if (error) Fail("cannot list " + dir + ": " + error.message());
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kEndOfText = 26;
}  // namespace

bool TextModel::AtEnd() const {
  return pos_ >= bytes_.size() || bytes_[pos_] == kEndOfText;
}

std::string TextModel::Line(std::size_t capacity) {
  std::string line;
  // Byte 26 is not consumed, so once it is reached every later call returns an empty line.
  while (pos_ < bytes_.size() && bytes_[pos_] != kCR &&
         bytes_[pos_] != kEndOfText) {
    // Bytes beyond capacity are still consumed: with capacity 3, "abcdef" CR LF "g" gives "abc",
    // then "g".
    if (line.size() < capacity) line.push_back(bytes_[pos_]);
    ++pos_;
  }
  if (pos_ < bytes_.size() && bytes_[pos_] == kCR) {
    ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == kLF) ++pos_;
  }
  return line;
}

void RunInDirectory(const std::string& dir, void (*body)(void* context),
                    void* context) {
  // Opened once, before the first chdir, and kept for all later runs; body must return normally
  // for the change back to happen.
  static const int start_dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (start_dir < 0) Fail("cannot open the current directory");
  if (::chdir(dir.c_str()) != 0) Fail("cannot change to " + dir);
  body(context);
  if (::fchdir(start_dir) != 0) Fail("cannot change back to the start directory");
}

}  // namespace fuzz
