# Builds one text of the Windows zip as DOS reads it:
#
#   cmake -DSOURCE=README.TXT -DTARGET=build/.../README.TXT
#         [-DLOCATIONS_HEADER=src/stop/code_locations.h] -P build_dos_text.cmake
#
# Every line ends in CR LF. In the source, a line that holds only
# @FAILURE_LOCATIONS@ becomes the rows of the failure location table read
# from LOCATIONS_HEADER (failure_locations.cmake), in plain text.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/failure_locations.cmake)
foreach(required SOURCE TARGET)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "build_dos_text.cmake: ${required} is not set")
  endif()
endforeach()

file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
if(DEFINED LOCATIONS_HEADER AND NOT LOCATIONS_HEADER STREQUAL "")
  talvorik_fill_failure_locations("${LOCATIONS_HEADER}" text "${SOURCE}" text)
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${TARGET}.new" "${text}")
file(RENAME "${TARGET}.new" "${TARGET}")
