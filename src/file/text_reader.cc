#include "text_reader.h"

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr std::size_t kBlockSize = 64 * 1024;

// Makes at least one unread byte available unless the file has ended.
int Fill(TextReader& reader) {
  if (reader.next < reader.buffer.size() || reader.file_ended) return 0;
  reader.buffer.resize(kBlockSize);
  reader.next = 0;
  std::size_t count = 0;
  int result = ReadBytes(reader.file, reader.buffer.data(), kBlockSize, &count);
  reader.buffer.resize(count);
  if (result != 0) return result;
  if (count == 0) reader.file_ended = true;
  return 0;
}

// Sets *byte to the next byte without taking it; *have is false at the end
// of the file.
int Peek(TextReader& reader, char* byte, bool* have) {
  int result = Fill(reader);
  if (result != 0) return result;
  *have = reader.next < reader.buffer.size();
  if (*have) *byte = reader.buffer[reader.next];
  return 0;
}

}  // namespace

int OpenTextReader(const std::string& path, TextReader* reader) {
  reader->buffer.clear();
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
    const std::size_t start = reader.next;
    const std::size_t room = capacity - line->size();
    std::size_t stop = start;
    while (stop < reader.buffer.size() && stop - start < room) {
      char c = reader.buffer[stop];
      if (c == kCR || c == kEndOfText) break;
      ++stop;
    }
    line->append(reader.buffer, start, stop - start);
    reader.next = stop;
  }
  // The rest of the line, up to and including its CR.
  while (have && byte != kCR && byte != kEndOfText) {
    ++reader.next;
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
