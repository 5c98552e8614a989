# cmake -DANSILOVE=... -DSCREENS=dir -DPICTURES=dir -P preview_screens.cmake
# Draws every colour screen SCREENS/*.CLR as PICTURES/<name>.png.
file(GLOB screens LIST_DIRECTORIES false "${SCREENS}/*.CLR")
if(NOT screens)
  message(FATAL_ERROR "no colour screen (*.CLR) in ${SCREENS}")
endif()
file(REMOVE_RECURSE "${PICTURES}")
file(MAKE_DIRECTORY "${PICTURES}")
foreach(screen IN LISTS screens)
  get_filename_component(name "${screen}" NAME_WE)
  set(picture "${PICTURES}/${name}.png")
  execute_process(COMMAND "${ANSILOVE}" -q -o "${picture}" "${screen}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT EXISTS "${picture}")
    message(FATAL_ERROR "ansilove failed on ${screen} (${status}): ${errors}")
  endif()
  message(STATUS "${picture}")
endforeach()
