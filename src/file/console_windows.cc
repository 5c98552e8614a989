#include "file/console.h"

#include <windows.h>

namespace {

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
