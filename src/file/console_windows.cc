#include "file/console.h"

#include <windows.h>

#include <string>
#include <vector>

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

// The exit status of an interrupted run, for the control handler.
int interrupt_exit_status = 0;

// Windows calls this on a thread of its own for every console event.
BOOL WINAPI EndOnControlEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  ::ExitProcess(static_cast<UINT>(interrupt_exit_status));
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

void EndOnInterrupt(int interrupt_status) {
  interrupt_exit_status = interrupt_status;
  // Windows has no SIGPIPE: a write to a closed pipe fails as it is.
  ::SetConsoleCtrlHandler(EndOnControlEvent, TRUE);
}

void ShowOnClearedScreen(std::string_view text) {
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (::GetConsoleScreenBufferInfo(error, &screen)) ClearConsole(error, screen);
  while (!text.empty()) {
    DWORD written = 0;
    if (!::WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written == 0)
      return;
    text.remove_prefix(written);
  }
}

}  // namespace talvorik::file
