#include "file/text_reader.h"

#include <algorithm>
#include <cstring>

namespace talvorik::file {

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;

// Sets *byte to the next byte without taking it, reading a block when none is left unread; *have is
// false at the end of the file.
Status Peek(TextReader& reader, char* byte, bool* have) {
  if (reader.next == reader.filled && !reader.file_ended) {
    reader.next = 0;
    const Status status =
        ReadBytes(reader.file, reader.block.data(), reader.block.size(), &reader.filled);
    if (!status.ok()) return status;
    reader.file_ended = reader.filled == 0;
  }
  *have = reader.next < reader.filled;
  if (*have) *byte = reader.block[reader.next];
  return Status{};
}

// How many of the next bytes in the buffer come before a CR or a byte 26.
std::size_t OrdinaryRun(const TextReader& reader) {
  const char* bytes = reader.block.data() + reader.next;
  std::size_t size = reader.filled - reader.next;
  for (const char stop : {kCR, kEndOfText})
    if (const void* found = std::memchr(bytes, stop, size))
      size = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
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
  const Status status = Peek(reader, &byte, &have);
  *at_end = !have || byte == kEndOfText;
  return status;
}

Status SkipEndOfText(TextReader& reader) {
  char byte = 0;
  bool have = false;
  const Status status = Peek(reader, &byte, &have);
  if (have && byte == kEndOfText) ++reader.next;
  return status;
}

Status ReadTextLine(TextReader& reader, std::size_t capacity, std::string* line, TextLineEnd* end) {
  line->clear();
  *end = TextLineEnd::kEndOfFile;
  char byte = 0;
  bool have = false;
  // Whole runs of ordinary bytes at a time; those past capacity are skipped.
  for (;;) {
    if (Status status = Peek(reader, &byte, &have); !status.ok()) return status;
    if (!have || byte == kCR || byte == kEndOfText) break;
    const std::size_t run = OrdinaryRun(reader);
    line->append(reader.block.data() + reader.next, std::min(run, capacity - line->size()));
    reader.next += run;
  }
  if (!have) return Status{};
  if (byte == kEndOfText) {
    *end = TextLineEnd::kEndOfTextByte;
    return Status{};
  }
  *end = TextLineEnd::kCarriageReturn;
  ++reader.next;  // the CR
  const Status status = Peek(reader, &byte, &have);
  if (have && byte == kLF) ++reader.next;
  return status;
}

Status CloseTextReader(TextReader& reader) { return CloseFile(reader.file); }

}  // namespace talvorik::file
