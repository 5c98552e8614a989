# The bundled example: `cmake --build --preset example` copies examples/ into
# the build tree, checks it with talvorik-lint, generates the screens of one
# level there and shows the main colour screen, converted from code page 437
# for the terminal (cmake/run_example.cmake). The level is 20, or the
# environment variable TALVORIK_EXAMPLE_LEVEL of that one build:
#
#   TALVORIK_EXAMPLE_LEVEL=255 cmake --build --preset example
#
# The target also builds everything that `cmake --install` installs.
if(DEFINED CACHE{TALVORIK_EXAMPLE_LEVEL})
  unset(TALVORIK_EXAMPLE_LEVEL CACHE)
  message(STATUS "TALVORIK_EXAMPLE_LEVEL is no longer kept in the cache: "
                 "give it for one build, TALVORIK_EXAMPLE_LEVEL=255 cmake --build --preset example")
endif()
find_program(ICONV iconv REQUIRED)
add_custom_target(example
  COMMAND ${CMAKE_COMMAND}
          -DSOURCE=${PROJECT_SOURCE_DIR}/examples -DWORK=${CMAKE_BINARY_DIR}/example
          -DTALVORIK=$<TARGET_FILE:talvorik> -DLINT=$<TARGET_FILE:talvorik-lint>
          -DICONV=${ICONV}
          -P ${CMAKE_CURRENT_LIST_DIR}/run_example.cmake
  DEPENDS talvorik talvorik-lint talvorik-view talvorik-refresh  # all that cmake --install installs
  USES_TERMINAL
  VERBATIM)
if(TARGET man)
  add_dependencies(example man)
endif()
