# The Windows build's programs run on this machine under wine: CTest puts
# CMAKE_CROSSCOMPILING_EMULATOR before every test command that is a program
# of this build, and the test scripts run talvorik.exe through it too. The
# emulator is build/<preset>/wine-run (from cmake/wine-run.sh.in): wine in a
# prefix of the build tree's own, with wine's debug output off, so that the
# tests are quiet and touch nothing outside the build tree. It starts the
# loader of the build's own width (Debian's wine64 or wine32, an i386
# package) itself: the wine command prefers wine32's, which starts a 64-bit
# program as a process of its own, out of the tests' reach.
set(CMAKE_PROGRAM_PATH /usr/lib/wine)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(TALVORIK_WINE_ARCH win32)
  # wine alone is also the command in PATH: wine32's own server tells it is there.
  talvorik_optional_part(WINE WHAT "the 32-bit Windows tests under wine" TOOLS "wine=wine"
    "wineserver32=wine32:i386, after dpkg --add-architecture i386 and apt-get update")
  set(TALVORIK_WINE_LOADER ${WINE})
else()
  set(TALVORIK_WINE_ARCH win64)
  talvorik_optional_part(WINE WHAT "the Windows tests under wine"
    TOOLS "wine64=wine wine64" "wineserver=wine wine64")
  set(TALVORIK_WINE_LOADER ${WINE64})
endif()
unset(CMAKE_PROGRAM_PATH)
if(TALVORIK_HAVE_WINE)
  set(TALVORIK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(TALVORIK_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${TALVORIK_WINE_RUN}
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                 GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TALVORIK_WINE_RUN})
endif()
