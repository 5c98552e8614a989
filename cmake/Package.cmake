# Installation and the Debian package.
#
#   cmake --install build/default --prefix /usr/local
#   cpack --config build/default/CPackConfig.cmake -G DEB -B build/default/package
#
# bin/                        talvorik (and talvorik-lint, talvorik-view)
# share/man/man1/             the manual pages, gzipped (doc/CMakeLists.txt)
# share/doc/talvorik/         README.md, its picture and the bundled example
include(GNUInstallDirs)

install(TARGETS talvorik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET talvorik-lint)
  install(TARGETS talvorik-lint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET talvorik-view)
  install(TARGETS talvorik-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The example's empty screens/ directory is installed; the file that keeps it
# in git is not.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples
        DESTINATION ${CMAKE_INSTALL_DOCDIR}
        PATTERN .gitkeep EXCLUDE)
# The README shows doc/main-menu.png and doc/main-menu-html.png; keep its
# links working.
install(FILES ${PROJECT_SOURCE_DIR}/doc/main-menu.png
              ${PROJECT_SOURCE_DIR}/doc/main-menu-html.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)

set(TALVORIK_PACKAGE_MAINTAINER
  "talvorik maintainers <maintainers@users.noreply.c-seed-41b1359f.example>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvorik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TALVORIK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "talvorik writes the menu screens of a bulletin board system for one
security level. For each enabled menu (main, file, message) it reads the
host's menu definition file and writes a colour screen (.CLR, ANSI colour
sequences) and a plain screen (.BBS) that list exactly the commands open
to that level, two to a line, in a code page 437 box frame under a title.
Title, frame style and colours of every menu come from a 28-line
configuration file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TALVORIK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (Debian package dpkg-dev) computes Depends from the
# libraries the binaries link against; CPack needs the file utility for it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# talvorik-view loads libansilove only for --png, so dpkg-shlibdeps does not
# see it: the package suggests it, with ansilove for the README's pictures.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ansilove, libansilove1")
include(CPack)
