#include "file/text_reader.h"

#include <algorithm>
#include <cstring>

namespace talvorik::file {

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;

// Makes at least one unread byte available unless the file has ended.
int Fill(TextReader& reader) {
  if (reader.next < reader.filled || reader.file_ended) return 0;
  reader.next = 0;
  std::size_t count = 0;
  int result =
      ReadBytes(reader.file, reader.block.data(), reader.block.size(), &count);
  reader.filled = count;
  if (result != 0) return result;
  if (count == 0) reader.file_ended = true;
  return 0;
}

// Sets *byte to the next byte without taking it; *have is false at the end
// of the file.
int Peek(TextReader& reader, char* byte, bool* have) {
  int result = Fill(reader);
  if (result != 0) return result;
  *have = reader.next < reader.filled;
  if (*have) *byte = reader.block[reader.next];
  return 0;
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

int OpenTextReader(const std::string& path, TextReader* reader) {
  reader->filled = 0;
  reader->next = 0;
  reader->file_ended = false;
  return OpenForReading(path, &reader->file);
}

int AtTextEnd(TextReader& reader, bool* at_end) {
  char byte = 0;
  bool have = false;
  int result = Peek(reader, &byte, &have);
  if (result != 0) return result;
  *at_end = !have || byte == kEndOfText;
  return 0;
}

int SkipEndOfText(TextReader& reader) {
  char byte = 0;
  bool have = false;
  if (int result = Peek(reader, &byte, &have); result != 0) return result;
  if (have && byte == kEndOfText) ++reader.next;
  return 0;
}

int ReadTextLine(TextReader& reader, std::size_t capacity, std::string* line) {
  TextLineEnd end = TextLineEnd::kEndOfFile;
  return ReadTextLineWithEnd(reader, capacity, line, &end);
}

int ReadTextLineWithEnd(TextReader& reader, std::size_t capacity,
                        std::string* line, TextLineEnd* end) {
  line->clear();
  *end = TextLineEnd::kEndOfFile;
  char byte = 0;
  bool have = false;
  // The value: up to the CR, byte 26 or the end, at most capacity bytes.
  while (true) {
    if (int result = Peek(reader, &byte, &have); result != 0) return result;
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
    if (int result = Peek(reader, &byte, &have); result != 0) return result;
  }
  if (!have) return 0;
  if (byte == kEndOfText) {
    *end = TextLineEnd::kEndOfTextByte;
    return 0;
  }
  *end = TextLineEnd::kCarriageReturn;
  ++reader.next;  // the CR
  if (int result = Peek(reader, &byte, &have); result != 0) return result;
  if (have && byte == kLF) ++reader.next;
  return 0;
}

int CloseTextReader(TextReader& reader) { return CloseFile(reader.file); }

}  // namespace talvorik::file
