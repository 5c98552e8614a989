# 64-bit Windows (package g++-mingw-w64-x86-64-posix).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(talvorik_mingw x86_64-w64-mingw32)
set(talvorik_mingw_package g++-mingw-w64-x86-64-posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
