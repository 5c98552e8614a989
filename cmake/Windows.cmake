# The Windows build: talvorik.exe and talvorik-refresh.exe, their tests
# under wine and the zip. The lint, the view, the manual pages and the
# Debian package are Linux's. The 64-bit build (the windows preset) also
# makes the 32-bit one, whose programs the zip holds: they run on 32-bit
# and 64-bit Windows alike.
add_subdirectory(src/board)
add_subdirectory(src/refresh)
# No DLL beside the programs: the C++ and threads libraries linked in too.
target_link_options(talvorik-refresh PRIVATE -static)
if(TALVORIK_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  include(${CMAKE_CURRENT_LIST_DIR}/Windows32.cmake)
  return()
endif()

# The zip: talvorik.exe, talvorik-refresh.exe, the example board, the text
# on installing them and calling them from the host's logon batch file, the
# batch file LOGON.BAT and the licence, all three texts with CR LF.
#
#   cpack --config build/windows/x86/CPackConfig.cmake -B build/windows/package
install(TARGETS talvorik talvorik-refresh RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION example
        PATTERN .gitkeep EXCLUDE)
include(${CMAKE_CURRENT_LIST_DIR}/DosTexts.cmake)
set(dos_texts ${CMAKE_BINARY_DIR}/packaging)
talvorik_dos_text(${PROJECT_SOURCE_DIR}/packaging/windows/README.TXT ${dos_texts}/README.TXT
                  LOCATIONS_HEADER ${PROJECT_SOURCE_DIR}/src/stop/code_locations.h)
talvorik_dos_text(${PROJECT_SOURCE_DIR}/LICENSE ${dos_texts}/LICENSE.TXT)
talvorik_dos_text(${PROJECT_SOURCE_DIR}/packaging/windows/LOGON.BAT ${dos_texts}/LOGON.BAT)
install(FILES ${dos_texts}/README.TXT ${dos_texts}/LICENSE.TXT ${dos_texts}/LOGON.BAT
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME talvorik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME talvorik-${PROJECT_VERSION}-windows-x86)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
