# The build presets that the README's commands use build in parallel, the
# example's as the test workflow's: each gives as many jobs as "default".
#
#   cmake -DPRESETS=CMakePresets.json -P presets_test.cmake
file(READ "${PRESETS}" presets)
string(JSON count LENGTH "${presets}" buildPresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" buildPresets ${i} name)
  string(JSON jobs ERROR_VARIABLE missing GET "${presets}" buildPresets ${i} jobs)
  if(missing)
    set(jobs 1)
  endif()
  set(jobs_${name} ${jobs})
endforeach()
if(NOT jobs_default GREATER 1)
  message(FATAL_ERROR "the default build preset builds with ${jobs_default} job")
endif()
if(NOT jobs_example EQUAL jobs_default)
  message(FATAL_ERROR "the example build preset builds with ${jobs_example} jobs, "
          "the default one with ${jobs_default}")
endif()
message(STATUS "the example and default build presets build with ${jobs_default} jobs")
