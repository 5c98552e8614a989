#include "file/console.h"

#include <unistd.h>

#include <string>

#include "file/file.h"

namespace talvorik::file {

namespace {

// The terminal's sequences: cursor to the top left, erase the whole screen.
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

}  // namespace

char** ArgumentsAsNames(int, char** argv) { return argv; }

void ShowOnClearedScreen(std::string_view text) {
  std::string shown(text);
  // One write, so that nothing else lands between the clear and the text.
  if (::isatty(STDERR_FILENO)) shown.insert(0, kClearScreen);
  File error = StandardError();
  [[maybe_unused]] const int dropped = WriteAllBytes(error, shown);
}

}  // namespace talvorik::file
