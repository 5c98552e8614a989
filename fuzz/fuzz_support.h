// Helpers shared by the fuzz targets: private temporary directories, an
// independent model of the host's text rule and colour sequence removal.
//
// The targets run the generator's code in the fuzzer's own process. The
// failure stop and the normal end of a run end the process with _exit; the
// targets are linked with --wrap=_exit, so that such an end during an input
// stops the fuzzer as a finding (with the input kept) instead of ending it
// quietly with the error number as its status.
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

void WriteWholeFile(const std::string& path, std::string_view bytes);
std::string ReadWholeFile(const std::string& path);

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

// The bytes with every ESC "[" ... "m" sequence removed.
std::string WithoutColorSequences(std::string_view bytes);

// The text split at every CR LF; the part after the last CR LF comes last
// (empty when the text ends in CR LF).
std::vector<std::string> SplitCrLf(const std::string& text);

// Runs body with dir as the current directory, then returns to the
// directory the fuzzer was started in.
void RunInDirectory(const std::string& dir, void (*body)(const void* context),
                    const void* context);

}  // namespace fuzz
