# 32-bit Windows (package g++-mingw-w64-i686-posix).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(talvorik_mingw i686-w64-mingw32)
set(talvorik_mingw_package g++-mingw-w64-i686-posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
