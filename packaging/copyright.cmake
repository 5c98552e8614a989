# Writes build/<preset>/packaging/copyright, Debian's machine-readable
# copyright file, from LICENSE, so that the licence text exists once.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
list(POP_FRONT licence_lines title blank notice)
if(NOT title STREQUAL "MIT License" OR NOT notice MATCHES "^Copyright \\(c\\) (.+)$")
  message(FATAL_ERROR "LICENSE does not start with \"MIT License\" and its copyright line")
endif()
set(holders "${CMAKE_MATCH_1}")
list(POP_FRONT licence_lines)  # the blank line after the notice
set(copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_NAME}\n"
  "Upstream-Contact: ${TALVORIK_PACKAGE_MAINTAINER}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holders}\n"
  "License: Expat\n")
foreach(line IN LISTS licence_lines)
  if(line STREQUAL "")
    list(APPEND copyright " .\n")
  else()
    list(APPEND copyright " ${line}\n")
  endif()
endforeach()
list(JOIN copyright "" copyright)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/copyright.new "${copyright}")
file(COPY_FILE ${CMAKE_BINARY_DIR}/packaging/copyright.new
     ${CMAKE_BINARY_DIR}/packaging/copyright ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
