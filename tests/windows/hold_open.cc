// Holds a file open as a DOS program under NTVDM does while it reads it:
// shared for reading and writing, not for removal. It says "held" on
// standard output once the file is open, and lets go when its standard
// input ends.
//
//   hold_open.exe FILE
#include <windows.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  ::SetFileApisToOEM();
  const HANDLE file = ::CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), "held\n", 5, &written, nullptr);
  char byte;
  DWORD read = 0;
  while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read > 0) {
  }
  ::CloseHandle(file);
  return 0;
}
