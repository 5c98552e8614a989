# cmake -DSOURCE=examples -DWORK=dir -DTALVORIK=... -DLINT=... -DICONV=...
#       -P run_example.cmake
#
# Copies SOURCE to WORK, afresh, and there does what a sysop does: checks
# the configuration with talvorik-lint, generates the screens of the level
# with talvorik and shows the main colour screen. The level comes from the
# environment variable TALVORIK_EXAMPLE_LEVEL, 20 when it is not set.
foreach(required SOURCE WORK TALVORIK LINT ICONV)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_example.cmake: ${required} is not set")
  endif()
endforeach()
set(level 20)
if(DEFINED ENV{TALVORIK_EXAMPLE_LEVEL})
  set(level "$ENV{TALVORIK_EXAMPLE_LEVEL}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(COPY "${SOURCE}/" DESTINATION "${WORK}" PATTERN .gitkeep EXCLUDE)
file(MAKE_DIRECTORY "${WORK}/screens")

# Each step as the sysop would type it, in the example's directory.
function(example_step)
  list(JOIN ARGN " " shown)
  message(STATUS "${WORK}$ ${shown}")
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${shown}: exit status ${status}")
  endif()
endfunction()

example_step("${LINT}" talvorik.cfg "${level}")
example_step("${TALVORIK}" talvorik.cfg "${level}")
example_step("${ICONV}" -f CP437 -t UTF-8 "screens/MAIN${level}.CLR")
message(STATUS "Screens of level ${level} written to ${WORK}/screens")
