# Cross-compiling for Windows with Debian's MinGW-w64 compiler, its posix
# threads flavour; mingw-w64-x86_64.cmake (64-bit) and mingw-w64-i686.cmake
# (32-bit) set talvorik_mingw and talvorik_mingw_package first. The windows
# preset uses the first; its build makes the second (cmake/Windows32.cmake).
# The programs run on Windows and, for the tests, under wine
# (cmake/Windows.cmake).
set(CMAKE_SYSTEM_NAME Windows)

# Without the cross compiler there is no Windows build at all: say which
# package brings it rather than CMake's "compiler not found".
find_program(talvorik_mingw_cxx ${talvorik_mingw}-g++-posix)
if(NOT talvorik_mingw_cxx)
  message(FATAL_ERROR "${talvorik_mingw}-g++-posix not found: this Windows build needs "
                      "Debian's MinGW-w64 cross compiler "
                      "(apt-get install ${talvorik_mingw_package})")
endif()
set(CMAKE_CXX_COMPILER ${talvorik_mingw}-g++-posix)
set(CMAKE_C_COMPILER ${talvorik_mingw}-gcc-posix)
set(CMAKE_RC_COMPILER ${talvorik_mingw}-windres)

# Libraries and headers only from the cross compiler's own tree; programs
# (wine, zip) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${talvorik_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
