// Helpers of the fuzz targets: private temporary directories and whole
// files that stop the fuzzer when they fail (on top of the tests'
// support/files.h), and an independent model of the host's text rule.
//
// The targets run the generator's code in the fuzzer's own process: a run
// returns its failure rather than ending the process, and a target that
// meets one where none may be stops the fuzzer through Fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Stops the fuzzer with a message; libFuzzer keeps the input that did it.
[[noreturn]] void Fail(const std::string& what);

// Fail unless the condition holds.
inline void Require(bool condition, const std::string& what) {
  if (!condition) Fail(what);
}

// A fresh directory under $TMPDIR (or /tmp), removed with its contents when
// the object goes.
class ScratchDir {
 public:
  explicit ScratchDir(const char* tag);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const {
    return path_ + "/" + name;
  }

 private:
  std::string path_;
};

// WriteWholeFile and ReadWholeFile (support/files.h) that Fail when the
// file cannot be written or read.
void WriteOrFail(const std::string& path, std::string_view bytes);
std::string ReadOrFail(const std::string& path);

// Names of the regular files under dir, relative to it, sorted.
std::vector<std::string> FilesUnder(const std::string& dir);

// The host's text rule, written out step by step: a line ends at CR and an
// LF right after that CR belongs to the line end; byte 26 or the end of the
// bytes ends the text. Each line keeps at most capacity bytes and the rest
// of it is skipped.
class TextModel {
 public:
  explicit TextModel(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const;
  // The next line cut to capacity; empty at the end of the text.
  std::string Line(std::size_t capacity);

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Runs body with dir as the current directory, then returns to the
// directory the fuzzer was started in.
void RunInDirectory(const std::string& dir, void (*body)(void* context),
                    void* context);

}  // namespace fuzz
