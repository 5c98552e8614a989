# The Windows build's programs run on this machine under wine: CTest puts
# CMAKE_CROSSCOMPILING_EMULATOR before every test command that is a program
# of this build, and the test scripts run talvorik.exe through it too. The
# emulator is build/<preset>/wine-run (from cmake/wine-run.sh.in): wine in a
# prefix of the build tree's own, with wine's debug output off, so that the
# tests are quiet and touch nothing outside the build tree.
talvorik_optional_part(WINE WHAT "the Windows tests under wine"
  TOOLS "wine=wine wine64" "wineserver=wine wine64")
if(TALVORIK_HAVE_WINE)
  set(TALVORIK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(TALVORIK_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${TALVORIK_WINE_RUN}
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                 GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TALVORIK_WINE_RUN})
endif()
