#include "file/console.h"

#include <windows.h>

#include <string>
#include <vector>

#include "file/file.h"

// The C library's own split of the command line, in Unicode.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expand_wildcards, int* new_mode);

namespace talvorik::file {

namespace {

// The argument in the OEM code page; a character it lacks becomes "?".
std::string InOemCodePage(const wchar_t* argument) {
  const int size = ::WideCharToMultiByte(CP_OEMCP, 0, argument, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_OEMCP, 0, argument, -1, bytes.data(), size, nullptr, nullptr);
  bytes.pop_back();  // the terminating NUL
  return bytes;
}

// Blanks the console's whole buffer in its present colours and puts the
// cursor top left, as CLS does.
void ClearConsole(HANDLE console, const CONSOLE_SCREEN_BUFFER_INFO& screen) {
  const COORD home{0, 0};
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
  DWORD done = 0;
  ::FillConsoleOutputCharacterA(console, ' ', cells, home, &done);
  ::FillConsoleOutputAttribute(console, screen.wAttributes, cells, home, &done);
  ::SetConsoleCursorPosition(console, home);
}

}  // namespace

char** ArgumentsAsNames(int argc, char** argv) {
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  int new_mode = 0;
  if (::__wgetmainargs(&count, &wide, &environment, 0, &new_mode) != 0 || count != argc)
    return argv;
  arguments.clear();
  for (int i = 0; i < count; ++i) arguments.push_back(InOemCodePage(wide[i]));
  pointers.clear();
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return pointers.data();
}

void ShowOnClearedScreen(std::string_view text) {
  const HANDLE console = ::GetStdHandle(STD_ERROR_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (::GetConsoleScreenBufferInfo(console, &screen)) ClearConsole(console, screen);
  File error = StandardError();
  [[maybe_unused]] const int dropped = WriteAllBytes(error, text);
}

}  // namespace talvorik::file
