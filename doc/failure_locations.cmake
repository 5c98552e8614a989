# The failure locations that talvorik reports, read from their one owner,
# kAllCodeLocations in src/stop/code_locations.h, as the rows of a table:
# the manual page's (scdoc) and README.TXT's in the Windows zip (text within
# 79 columns). CMake reads the header itself, since the Windows build cannot
# run a program it compiles.
#
#   include(failure_locations.cmake)
#   talvorik_failure_locations(HEADER FORM OUT)   FORM: scdoc or text
#   talvorik_fill_failure_locations(HEADER FORM SOURCE TEXT_VAR)
#
# A header whose table this reader does not understand stops the build.

# The text form: the columns before each "what", and the last column of a
# line (a DOS screen's 80th column would wrap).
set(talvorik_locations_indent 14)
set(talvorik_locations_last_column 79)

# The entries of kAllCodeLocations as a list of "UUUU:PPPP=what".
function(talvorik_read_failure_locations header out)
  file(READ "${header}" code)
  string(REGEX MATCH "kAllCodeLocations\\[\\] = {(.*)\n};" table "${code}")
  if(table STREQUAL "")
    message(FATAL_ERROR "${header}: no table kAllCodeLocations[] = { ... };")
  endif()
  set(table "${CMAKE_MATCH_1}")
  if(table MATCHES ";")
    message(FATAL_ERROR "${header}: a ';' in kAllCodeLocations, which this reader cannot hold")
  endif()
  string(REGEX MATCHALL "{k" opened "${table}")
  string(REGEX MATCHALL "{k[A-Za-z0-9]+,[ \n]*\"[^\"\\\\]*\"}" entries "${table}")
  list(LENGTH opened opened_count)
  list(LENGTH entries count)
  if(count EQUAL 0 OR NOT count EQUAL opened_count)
    message(FATAL_ERROR "${header}: ${count} of the ${opened_count} entries of kAllCodeLocations "
                        "read as {kName, \"what\"}")
  endif()
  set(rows "")
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "{(k[A-Za-z0-9]+),[ \n]*\"(.*)\"}" entry "${entry}")
    set(name ${CMAKE_MATCH_1})
    set(what "${CMAKE_MATCH_2}")
    string(REGEX MATCH "CodeLocation ${name}{0x([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]), 0x([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])};"
           value "${code}")
    if(value STREQUAL "")
      message(FATAL_ERROR "${header}: no CodeLocation ${name}{0xUUUU, 0xPPPP};")
    endif()
    string(TOUPPER "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}" where)
    list(APPEND rows "${where}=${what}")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# WHAT cut into lines that end by the last column, each led by LEAD.
function(talvorik_wrapped_text what lead out)
  string(LENGTH "${lead}" width)
  math(EXPR room "${talvorik_locations_last_column} - ${width}")
  string(REPLACE " " ";" words "${what}")
  set(text "")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER room)
      string(APPEND text "${lead}${line}\n")
      string(REPEAT " " ${width} lead)
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${text}${lead}${line}\n" PARENT_SCOPE)
endfunction()

function(talvorik_failure_locations header form out)
  talvorik_read_failure_locations("${header}" rows)
  set(table "")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^=]*)=(.*)$" row "${row}")
    set(where ${CMAKE_MATCH_1})
    set(what "${CMAKE_MATCH_2}")
    if(form STREQUAL "scdoc")
      # scdoc gives "*", "_" and "\" a meaning of their own.
      string(REGEX REPLACE "([*_\\\\])" "\\\\\\1" what "${what}")
      string(APPEND table "|  ${where}\n:  ${what}\n")
    elseif(form STREQUAL "text")
      math(EXPR gap "${talvorik_locations_indent} - 2 - 9")
      string(REPEAT " " ${gap} gap)
      talvorik_wrapped_text("${what}" "  ${where}${gap}" lines)
      string(APPEND table "${lines}")
    else()
      message(FATAL_ERROR "talvorik_failure_locations: no form ${form}")
    endif()
  endforeach()
  set(${out} "${table}" PARENT_SCOPE)
endfunction()

# In TEXT_VAR (the text of SOURCE), the line that holds only
# @FAILURE_LOCATIONS@ becomes the rows of talvorik_failure_locations in FORM;
# a text without that line stops the build.
function(talvorik_fill_failure_locations header form source text_var)
  string(FIND "${${text_var}}" "\n@FAILURE_LOCATIONS@\n" marker)
  if(marker EQUAL -1)
    message(FATAL_ERROR "${source}: no line @FAILURE_LOCATIONS@ to fill in")
  endif()
  talvorik_failure_locations("${header}" ${form} rows)
  string(REPLACE "\n@FAILURE_LOCATIONS@\n" "\n${rows}" filled "${${text_var}}")
  set(${text_var} "${filled}" PARENT_SCOPE)
endfunction()
