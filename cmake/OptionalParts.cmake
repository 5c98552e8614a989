# Parts of the build that need a tool a fresh machine may lack. None of them
# is needed to build, run or test the programs: the manual pages, the
# view's pictures, the README's picture, the package checks, Debian's
# hardening flags, the browser test and the benchmark. .ci/run installs
# every tool, so nothing is skipped there; its bare stage (the bare preset)
# turns every part off.
#
# talvorik_optional_part(PART WHAT "..." TOOLS program=package...
#                        LIBRARIES library=header=package...) gives the
# part a switch TALVORIK_<PART>:
#
#   AUTO (the default)  built when every tool is found; otherwise configure
#                       says in one line what is skipped and which Debian
#                       package brings the tool
#   ON                  a missing tool stops the configure
#   OFF                 left out
#
# It sets TALVORIK_HAVE_<PART> and, for every tool, the cache variable named
# like the program in upper case (scdoc: SCDOC, dpkg-buildflags:
# DPKG_BUILDFLAGS), and for every library NAME_LIBRARY and NAME_INCLUDE_DIR
# (ansilove: ANSILOVE_LIBRARY, ANSILOVE_INCLUDE_DIR). Tests that need a part are added with talvorik_add_test,
# which registers them anyway: where a part is missing, CTest reports them
# as skipped.

# The exit status that CTest reads as "skipped".
set(TALVORIK_SKIP_STATUS 77)

function(talvorik_tool_variable program out)
  string(TOUPPER "${program}" name)
  string(MAKE_C_IDENTIFIER "${name}" name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

function(talvorik_optional_part part)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WHAT" "TOOLS;LIBRARIES")
  set(switch TALVORIK_${part})
  set(${switch} AUTO CACHE STRING "Build ${arg_WHAT}: AUTO, ON or OFF")
  set_property(CACHE ${switch} PROPERTY STRINGS AUTO ON OFF)
  string(TOUPPER "${${switch}}" mode)
  if(NOT mode MATCHES "^(AUTO|ON|YES|TRUE|Y|1|OFF|NO|FALSE|N|0)$")
    message(FATAL_ERROR "${switch} is ${${switch}}: give AUTO, ON or OFF")
  endif()

  set(reason "")
  if(NOT mode STREQUAL "AUTO" AND NOT mode)
    set(reason "${switch} is ${${switch}}")
  else()
    set(missing "")
    set(packages "")
    foreach(tool IN LISTS arg_TOOLS)
      string(REPLACE "=" ";" tool "${tool}")
      list(GET tool 0 program)
      list(GET tool 1 package)
      talvorik_tool_variable(${program} variable)
      find_program(${variable} ${program})
      if(NOT ${variable})
        list(APPEND missing ${program})
        list(APPEND packages ${package})
      endif()
    endforeach()
    foreach(library IN LISTS arg_LIBRARIES)
      string(REPLACE "=" ";" library "${library}")
      list(GET library 0 name)
      list(GET library 1 header)
      list(GET library 2 package)
      talvorik_tool_variable(${name} variable)
      find_library(${variable}_LIBRARY ${name})
      find_path(${variable}_INCLUDE_DIR ${header})
      if(NOT ${variable}_LIBRARY OR NOT ${variable}_INCLUDE_DIR)
        list(APPEND missing lib${name})
        list(APPEND packages ${package})
      endif()
    endforeach()
    if(missing)
      list(REMOVE_DUPLICATES packages)
      list(JOIN missing ", " missing)
      list(JOIN packages " " packages)
      set(reason "${missing} not found (Debian: apt-get install ${packages})")
      if(NOT mode STREQUAL "AUTO")
        message(FATAL_ERROR "${switch} is ${${switch}}, but ${reason}. "
                "Install it, or configure with -D${switch}=AUTO to do without.")
      endif()
    endif()
  endif()

  talvorik_settle_part(${part} "${arg_WHAT}" "${reason}")
  set(TALVORIK_HAVE_${part} ${TALVORIK_HAVE_${part}} PARENT_SCOPE)
endfunction()

# talvorik_settle_part(PART WHAT REASON): the part is there when REASON is
# empty; otherwise configure tells why it is skipped. Also for a part that
# a kind of build leaves out whatever is installed.
function(talvorik_settle_part part what reason)
  set_property(GLOBAL PROPERTY talvorik_missing_${part} "${reason}")
  if(reason)
    message(STATUS "Skipped: ${what}: ${reason}")
    set(TALVORIK_HAVE_${part} OFF PARENT_SCOPE)
  else()
    set(TALVORIK_HAVE_${part} ON PARENT_SCOPE)
  endif()
endfunction()

# talvorik_add_test(NAME name NEEDS PART... COMMAND ... [PROPERTIES ...]):
# add_test with the properties when every part is there; otherwise a test
# of the same name that CTest reports as skipped, saying what is missing.
function(talvorik_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "NEEDS;COMMAND;PROPERTIES")
  set(reasons "")
  foreach(part IN LISTS arg_NEEDS)
    get_property(reason GLOBAL PROPERTY talvorik_missing_${part})
    if(reason)
      list(APPEND reasons "${reason}")
    endif()
  endforeach()
  if(reasons)
    list(REMOVE_DUPLICATES reasons)
    list(JOIN reasons "; " reasons)
    add_test(NAME ${arg_NAME}
      COMMAND sh -c "echo \"skipped: $1\"; exit ${TALVORIK_SKIP_STATUS}" sh "${reasons}")
    set_tests_properties(${arg_NAME} PROPERTIES SKIP_RETURN_CODE ${TALVORIK_SKIP_STATUS})
    return()
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  if(arg_PROPERTIES)
    set_tests_properties(${arg_NAME} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()
