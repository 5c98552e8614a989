#include "lint/key_column.h"

#include <algorithm>
#include <cctype>

#include "lint/finding.h"
#include "lint/mend_commands.h"
#include "screens/definition_line.h"

namespace talvorik::lint {

namespace {

// The key's column, and the column that must separate it from the
// description.
constexpr std::size_t kKeyColumn = 4;
constexpr std::size_t kGapColumn = 5;
constexpr std::size_t kDescriptionColumn = 6;

bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

char At(const std::string& line, std::size_t column) {
  return column <= line.size() ? line[column - 1] : ' ';
}

// The column of the last one-byte word before the line's first longer
// word, which the sysop meant as the key (the "B" of "3 B Bulletins"); 0
// when there is none.
std::size_t MeantKeyColumn(const std::string& line) {
  std::size_t key = 0;
  std::size_t at = 0;
  const std::size_t end = line.find(",,");
  while (at < line.size() && at < end) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string::npos || start >= end) break;
    std::size_t stop = line.find(' ', start);
    if (stop == std::string::npos || stop > end) stop = std::min(line.size(), end);
    if (stop - start > 1) return key;
    key = start + 1;
    at = stop;
  }
  return 0;
}

// The word (bytes between blanks and commas) that holds the column.
std::string WordAt(const std::string& line, std::size_t column) {
  const std::size_t before = line.find_last_of(" ,", column - 1);
  const std::size_t start = before == std::string::npos ? 0 : before + 1;
  const std::size_t after = line.find_first_of(" ,", column - 1);
  return line.substr(start, (after == std::string::npos ? line.size() : after) - start);
}

// The sed command that moves line n of file by columns: blanks put in
// front, or bytes taken from its start.
std::string SedMoveCommand(const std::string& file, int n, int columns) {
  const std::string count(static_cast<std::size_t>(columns < 0 ? -columns : columns),
                          columns < 0 ? '.' : ' ');
  const std::string script = columns > 0 ? std::to_string(n) + "s/^/" + count + "/"
                                         : std::to_string(n) + "s/^" + count + "//";
  return "sed -i " + ShellQuoted(script) + " " + ShellWord(file);
}

}  // namespace

KeyShift KeyShiftOf(const std::string& line) {
  // A line without ",," shows no description; that is told by itself.
  if (line.find(",,") == std::string::npos) return {};
  const char key = At(line, kKeyColumn);
  const bool misplaced = key == ' ' || (IsWordByte(key) && IsWordByte(At(line, kGapColumn)));
  if (!misplaced) return {};
  const std::size_t meant = MeantKeyColumn(line);
  if (meant == 0 || meant == kKeyColumn) return {true, false, 0, 0};
  return {true, true, static_cast<int>(kKeyColumn) - static_cast<int>(meant),
          static_cast<int>(meant)};
}

std::string KeyColumnMessage(const std::string& line, const KeyShift& shift,
                             const std::string& file, int line_number, bool sed_can_address) {
  const char key = At(line, kKeyColumn);
  std::string message = "the key column (column 4) holds ";
  if (key == ' ')
    message += "a blank";
  else
    message +=
        Quoted(std::string(1, key)) + ", inside the word " + Quoted(WordAt(line, kKeyColumn));
  message += ", so the screen shows " +
             Quoted("<" + std::string(1, key) + ">.. " + screens::CommandDescription(line)) +
             ": a definition line holds its key in column " + Number(kKeyColumn) +
             ", after a prefix of three columns (blanks or a number such as \"01 \"), a blank "
             "in column " +
             Number(kGapColumn) + " and the description from column " + Number(kDescriptionColumn);
  if (!shift.known) return message;
  const int columns = shift.columns < 0 ? -shift.columns : shift.columns;
  message += "; the key stands in column " + std::to_string(shift.key_column) + ", so the line " +
             (shift.columns > 0 ? "needs " : "has ") + std::to_string(columns) +
             (columns == 1 ? " column " : " columns ") +
             (shift.columns > 0 ? "more in front" : "too many in front");
  if (sed_can_address)
    message += ": " + SedMoveCommand(file, line_number, shift.columns) +
               " moves it, its level field with it";
  return message;
}

}  // namespace talvorik::lint
