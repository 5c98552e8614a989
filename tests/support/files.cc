/*
 * Creates and removes scratch directories, moves whole files between disk and memory, and takes
 * tool output apart into plain text or lines. File contents pass through binary streams, so CR LF
 * and control bytes stay as they are.
 */
#include "support/files.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr char kEsc = 27;

}  // namespace

std::string MakeScratchDirectory(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a zero
  // byte.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) return std::string();
  return buffer.data();
}

void RemoveScratchDirectory(const std::string& path) {
  // An empty path is what MakeScratchDirectory yields on failure, so there is nothing to remove.
  if (path.empty()) return;
  namespace fs = std::filesystem;
  std::error_code ignored;
  // Make everything removable again, whatever a test did to modes.
  for (auto it = fs::recursive_directory_iterator(path, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // is_directory follows links, and so does the change of permissions; without the link test a
    // directory outside the scratch tree could have its mode changed.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path, ignored);
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::filesystem::path p(path);
  std::error_code ignored;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the stream's state tells of a late write failure only
  // after this.
  out.close();
  return static_cast<bool>(out);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  // An empty file passes this test and yields an empty string, not nullopt.
  if (in.bad()) return std::nullopt;
  return content.str();
}

std::string StripColorSequences(std::string_view bytes) {
  std::string plain;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == kEsc && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      // An ESC "[" with no 'm' after it is kept as ordinary bytes.
      const std::size_t end = bytes.find('m', i + 2);
      if (end != std::string_view::npos) {
        // The loop's own increment then steps past the 'm', so ESC "[1;31mHi" gives "Hi".
        i = end;
        continue;
      }
    }
    plain += bytes[i];
  }
  return plain;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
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
  // "a\r\nb" gives "a" and "b", "a\r\n" gives "a" and an empty part, and an empty text gives one
  // empty part.
  parts.push_back(text.substr(start));
  return parts;
}
