# Installation and the Debian package.
#
#   cmake --install build/default --prefix /usr/local
#   cpack --config build/default/CPackConfig.cmake -B build/default/package
#
# bin/                       talvorik, talvorik-lint, talvorik-view and talvorik-refresh
# share/man/man1/            the manual pages, gzipped (doc/CMakeLists.txt)
# share/doc/talvorik/        README.md with its pictures (its links made to work
#                            there: cmake/InstalledReadme.cmake), the licence
#                            (copyright) and the bundled example
#
# The package adds what only a Debian package holds (packaging/): the
# Debian changelog (changelog.gz, as the package is native: its version is
# the project's, without a Debian revision), the lintian override of the static talvorik, and
# binaries stripped as Debian strips them. tests/package checks it, with
# lintian where it is installed.
include(GNUInstallDirs)

install(TARGETS talvorik talvorik-lint talvorik-view talvorik-refresh RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The installed README stands beside its pictures, not under doc/.
include(${CMAKE_CURRENT_LIST_DIR}/InstalledReadme.cmake)
set(installed_readme ${CMAKE_BINARY_DIR}/packaging/README.md)
talvorik_installed_readme(${PROJECT_SOURCE_DIR}/README.md ${installed_readme})
install(FILES ${installed_readme} ${PROJECT_SOURCE_DIR}/doc/main-menu.png
              ${PROJECT_SOURCE_DIR}/doc/main-menu-html.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The example's empty screens/ directory is installed; the file that keeps it
# in git is not.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples
        DESTINATION ${CMAKE_INSTALL_DOCDIR}
        PATTERN .gitkeep EXCLUDE)

# Only in the package: installed by cpack, not by a plain cmake --install.
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/talvorik.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME talvorik
        COMPONENT debian EXCLUDE_FROM_ALL)

set(TALVORIK_PACKAGE_MAINTAINER
  "talvorik maintainers <maintainers@users.noreply.c-seed-41b1359f.example>"
  CACHE STRING "Maintainer field of the Debian package")
include(${PROJECT_SOURCE_DIR}/packaging/copyright.cmake)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})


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
configuration file. talvorik-lint tells beforehand what talvorik will
silently do with a configuration, talvorik-view shows what a caller
at any level will see, as text, HTML pages or pictures, and
talvorik-refresh keeps a live board's screens what talvorik writes now,
for every level in use or a range of levels.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Everything a plain install holds, then what only the package holds.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_TALVORIK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/strip_binaries.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TALVORIK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (Debian package dpkg-dev) computes Depends from the
# libraries the binaries link against; CPack needs the file utility for it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# talvorik-view loads libansilove only for --png, so dpkg-shlibdeps does not
# see it: the package suggests it, with ansilove for the README's pictures,
# and dos2unix for the unix2dos that talvorik-lint's line end mends name.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ansilove, libansilove1, dos2unix")
# The package promises manual pages. A build tree without them still makes
# CPackConfig.cmake, but cpack refuses to build the package from it, naming
# what is missing; configure says so first.
get_property(missing_man_pages GLOBAL PROPERTY talvorik_missing_MANPAGES)
if(missing_man_pages)
  string(CONCAT refusal "cpack refuses the Debian package: it promises "
         "manual pages, and this build tree has none (${missing_man_pages}). "
         "Build them (scdoc installed, TALVORIK_MANPAGES not OFF), configure "
         "again, then run cpack")
  message(STATUS "Skipped: the Debian package (cpack refuses it): ${missing_man_pages}")
  set(refuse_package ${CMAKE_BINARY_DIR}/packaging/refuse_package.cmake)
  file(WRITE ${refuse_package} "message(FATAL_ERROR [==[${refusal}]==])\n")
  set(CPACK_PROJECT_CONFIG_FILE ${refuse_package})
endif()
include(CPack)

talvorik_optional_part(PACKAGE WHAT "the package tests"
  TOOLS dpkg-deb=dpkg dpkg-shlibdeps=dpkg-dev file=file)
talvorik_optional_part(LINTIAN WHAT "the package's lintian check"
  TOOLS lintian=lintian)
