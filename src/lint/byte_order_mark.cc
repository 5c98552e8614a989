#include "lint/byte_order_mark.h"

#include "lint/mend_commands.h"

namespace talvorik::lint {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool StartsWithByteOrderMark(const std::string& first_line) {
  return first_line.starts_with(kByteOrderMark);
}

std::string ByteOrderMarkMessage(const std::string& file, const std::string& consequence,
                                 bool holds_end_of_text) {
  // The doubled backslashes show the mark as readable text.
  return "the file begins with a UTF-8 byte-order mark (\\xEF\\xBB\\xBF, which Notepad "
         "writes at the start of a UTF-8 file): the generator reads it as the first 3 "
         "bytes of line 1, so " +
         consequence + "; save the file without it, for example with " +
         WithoutByteOrderMarkCommand(file, holds_end_of_text);
}

}  // namespace talvorik::lint
