# The 32-bit Windows build, made by the 64-bit one in build/windows/x86 with
# the i686 cross compiler. A workflow preset has one configure step, so the
# second toolchain is a build of its own, configured and built as a step of
# this one; its tests (windows32.*) run in this build's CTest run, one of
# them through this build's emulator (TALVORIK_WIN64_RUN), and it makes the
# zip (cmake/Windows.cmake).
talvorik_optional_part(X86 WHAT "the 32-bit Windows build, its tests and the zip"
  TOOLS "i686-w64-mingw32-g++-posix=g++-mingw-w64-i686-posix")
if(NOT TALVORIK_HAVE_X86)
  if(TALVORIK_TESTS)
    talvorik_add_test(NAME windows32 NEEDS X86)
  endif()
  return()
endif()

include(ExternalProject)
set(x86_build ${CMAKE_BINARY_DIR}/x86)
ExternalProject_Add(talvorik_x86
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${x86_build}
  PREFIX ${CMAKE_BINARY_DIR}/x86-steps
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/mingw-w64-i686.cmake
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DTALVORIK_WERROR=${TALVORIK_WERROR}
             -DTALVORIK_TESTS=${TALVORIK_TESTS} -DTALVORIK_WINE=${TALVORIK_WINE}
             -DTALVORIK_WIN64_RUN=${TALVORIK_WINE_RUN}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
if(TALVORIK_TESTS)
  set(x86_tests ${CMAKE_BINARY_DIR}/x86-tests.cmake)
  file(WRITE ${x86_tests} "subdirs(\"${x86_build}\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${x86_tests})
endif()
