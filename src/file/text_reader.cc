#include "file/text_reader.h"

#include <algorithm>
#include <cstring>

namespace talvorik::file {

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;

// Makes at least one unread byte available unless the file has ended.
Status Fill(TextReader& reader) {
  if (reader.next < reader.filled || reader.file_ended) return Status{};
  reader.next = 0;
  std::size_t count = 0;
  const Status status = ReadBytes(reader.file, reader.block.data(), reader.block.size(), &count);
  reader.filled = count;
  if (!status.ok()) return status;
  if (count == 0) reader.file_ended = true;
  return Status{};
}

// Sets *byte to the next byte without taking it; *have is false at the end
// of the file.
Status Peek(TextReader& reader, char* byte, bool* have) {
  if (Status status = Fill(reader); !status.ok()) return status;
  *have = reader.next < reader.filled;
  if (*have) *byte = reader.block[reader.next];
  return Status{};
}

// How many of the next bytes in the buffer, at most limit, come before a CR
// or a byte 26.
std::size_t OrdinaryRun(const TextReader& reader, std::size_t limit) {
  const char* bytes = reader.block.data() + reader.next;
  std::size_t size = std::min(limit, reader.filled - reader.next);
  if (const void* cr = std::memchr(bytes, kCR, size))
    size = static_cast<std::size_t>(static_cast<const char*>(cr) - bytes);
  if (const void* end = std::memchr(bytes, kEndOfText, size))
    size = static_cast<std::size_t>(static_cast<const char*>(end) - bytes);
  return size;
}

}  // namespace

Status OpenTextReader(const std::string& path, TextReader* reader) {
  reader->filled = 0;
  reader->next = 0;
  reader->file_ended = false;
  reader->path = path;
  return OpenForReading(path, &reader->file);
}

Status AtTextEnd(TextReader& reader, bool* at_end) {
  char byte = 0;
  bool have = false;
  if (Status status = Peek(reader, &byte, &have); !status.ok()) return status;
  *at_end = !have || byte == kEndOfText;
  return Status{};
}

Status SkipEndOfText(TextReader& reader) {
  char byte = 0;
  bool have = false;
  if (Status status = Peek(reader, &byte, &have); !status.ok()) return status;
  if (have && byte == kEndOfText) ++reader.next;
  return Status{};
}

Status ReadTextLine(TextReader& reader, std::size_t capacity, std::string* line, TextLineEnd* end) {
  line->clear();
  *end = TextLineEnd::kEndOfFile;
  char byte = 0;
  bool have = false;
  // The value: up to the CR, byte 26 or the end, at most capacity bytes.
  while (true) {
    if (Status status = Peek(reader, &byte, &have); !status.ok()) return status;
    if (!have || byte == kCR || byte == kEndOfText) break;
    if (line->size() == capacity) break;
    // Take the whole run of ordinary bytes in the buffer at once.
    const std::size_t room = capacity - line->size();
    const std::size_t taken = OrdinaryRun(reader, room);
    line->append(reader.block.data() + reader.next, taken);
    reader.next += taken;
  }
  // The rest of the line, up to and including its CR.
  while (have && byte != kCR && byte != kEndOfText) {
    reader.next += OrdinaryRun(reader, reader.filled - reader.next);
    if (Status status = Peek(reader, &byte, &have); !status.ok()) return status;
  }
  if (!have) return Status{};
  if (byte == kEndOfText) {
    *end = TextLineEnd::kEndOfTextByte;
    return Status{};
  }
  *end = TextLineEnd::kCarriageReturn;
  ++reader.next;  // the CR
  if (Status status = Peek(reader, &byte, &have); !status.ok()) return status;
  if (have && byte == kLF) ++reader.next;
  return Status{};
}

Status CloseTextReader(TextReader& reader) { return CloseFile(reader.file); }

}  // namespace talvorik::file
