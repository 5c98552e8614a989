# The README as the package installs it, in share/doc/talvorik/ beside its
# pictures and the copyright file. Its links must work there, as the source
# README's work in the repository:
#
#   ](doc/main-menu.png)          ](main-menu.png): the pictures stand beside it
#   [talvorik(1)](doc/talvorik.1.scd)
#                                 talvorik(1) (`man talvorik`): installed, a
#                                 manual page is read with man, not as scdoc
#   [LICENSE](LICENSE)            [copyright](copyright)
#   [TEXT](PATH), any other file  TEXT (in the source tree): not installed
#
# Links to headings (#...) and to other sites stay as they are.
# tests/package checks that every link of the installed README resolves.

# talvorik_installed_readme(SOURCE OUTPUT): writes OUTPUT from the README
# SOURCE at configure time, again whenever SOURCE changes.
function(talvorik_installed_readme source output)
  file(READ ${source} text)
  # The pictures, kept out of the catch-all rule below by a mark.
  set(mark "@installed@")
  string(REGEX REPLACE "\\]\\(doc/([^)/]+\\.png)\\)" "](${mark}\\1)" text "${text}")
  string(REGEX REPLACE "\\[([^]]*)\\]\\(doc/([^)/]+)\\.([0-9])\\.scd\\)"
         "\\1 (`man \\2`)" text "${text}")
  string(REPLACE "[LICENSE](LICENSE)" "[copyright](${mark}copyright)" text "${text}")
  string(REGEX REPLACE "\\[([^]]*)\\]\\(([^)#:@][^):@]*)\\)" "\\1 (in the source tree)"
         text "${text}")
  string(REPLACE "](${mark}" "](" text "${text}")
  file(WRITE ${output}.new "${text}")
  file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
  file(REMOVE ${output}.new)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
