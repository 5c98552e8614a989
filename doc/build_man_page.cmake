# Builds one manual page from its scdoc source:
#
#   cmake -DSCDOC=... -DGZIP=... -DSOURCE=x.1.scd -DPAGE=x.1 -DVERSION=1.0.0
#         [-DLOCATIONS_HEADER=src/stop/code_locations.h] -P build_man_page.cmake
#
# In the source, a line that holds only @FAILURE_LOCATIONS@ becomes the rows
# of the failure location table read from LOCATIONS_HEADER
# (failure_locations.cmake), and @PROJECT_VERSION@ becomes VERSION. The
# page is written to PAGE, and compressed as Debian installs manual pages
# (gzip -9n, no name or time stamp) to PAGE.gz.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/failure_locations.cmake)
foreach(required SCDOC GZIP SOURCE PAGE VERSION)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "build_man_page.cmake: ${required} is not set")
  endif()
endforeach()

file(READ "${SOURCE}" text)
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" text "${text}")

if(DEFINED LOCATIONS_HEADER AND NOT LOCATIONS_HEADER STREQUAL "")
  talvorik_fill_failure_locations("${LOCATIONS_HEADER}" scdoc "${SOURCE}" text)
endif()

set(filled "${PAGE}.scd")
file(WRITE "${filled}" "${text}")
execute_process(COMMAND "${SCDOC}"
  INPUT_FILE "${filled}" OUTPUT_FILE "${PAGE}.new"
  ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  file(REMOVE "${PAGE}.new")
  message(FATAL_ERROR "scdoc failed on ${filled}, made from ${SOURCE} (${status}):\n${errors}")
endif()
file(RENAME "${PAGE}.new" "${PAGE}")

execute_process(COMMAND "${GZIP}" -9nc "${PAGE}"
  OUTPUT_FILE "${PAGE}.gz" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${PAGE} (${status})")
endif()
