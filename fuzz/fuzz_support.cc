#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fuzz {

void Fail(const std::string& what) {
  std::fprintf(stderr, "\n*** fuzz invariant broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

ScratchDir::ScratchDir(const char* tag) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") +
                        "/talvorik-fuzz-" + tag + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr)
    Fail("cannot create a temporary directory: " +
         std::string(std::strerror(errno)));
  path_ = buffer.data();
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create " + path + ": " + std::strerror(errno));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) Fail("cannot write " + path + ": " + std::strerror(errno));
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) Fail("cannot close " + path);
}

std::string ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open " + path + ": " + std::strerror(errno));
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) Fail("cannot read " + path + ": " + std::strerror(errno));
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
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
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kEndOfText = 26;
constexpr char kEsc = 27;
}  // namespace

bool TextModel::AtEnd() const {
  return pos_ >= bytes_.size() || bytes_[pos_] == kEndOfText;
}

std::string TextModel::Line(std::size_t capacity) {
  std::string line;
  while (pos_ < bytes_.size() && bytes_[pos_] != kCR &&
         bytes_[pos_] != kEndOfText) {
    if (line.size() < capacity) line.push_back(bytes_[pos_]);
    ++pos_;
  }
  if (pos_ < bytes_.size() && bytes_[pos_] == kCR) {
    ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == kLF) ++pos_;
  }
  return line;
}

std::string WithoutColorSequences(std::string_view bytes) {
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == kEsc && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      const std::size_t m = bytes.find('m', i + 2);
      if (m != std::string_view::npos) {
        i = m + 1;
        continue;
      }
    }
    out.push_back(bytes[i]);
    ++i;
  }
  return out;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    parts.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  parts.push_back(text.substr(start));
  return parts;
}

void RunInDirectory(const std::string& dir, void (*body)(const void* context),
                    const void* context) {
  static const int start_dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (start_dir < 0) Fail("cannot open the current directory");
  if (::chdir(dir.c_str()) != 0) Fail("cannot change to " + dir);
  body(context);
  if (::fchdir(start_dir) != 0) Fail("cannot change back to the start directory");
}

}  // namespace fuzz

// Every _exit of the generator's code comes here (see fuzz_support.h).
extern "C" [[noreturn]] void __wrap__exit(int status) {
  fuzz::Fail("the generator ended the process with exit status " +
             std::to_string(status));
}
