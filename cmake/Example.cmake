# The bundled example: `cmake --build --preset example` copies examples/ into
# the build tree, generates the screens of one level there and shows the main
# colour screen, converted from code page 437 for the terminal.
set(TALVORIK_EXAMPLE_LEVEL "20" CACHE STRING "Security level the example target generates")
set(example_dir ${CMAKE_BINARY_DIR}/example)
find_program(ICONV iconv REQUIRED)
add_custom_target(example
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${example_dir}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/examples ${example_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${example_dir}/screens
  COMMAND ${CMAKE_COMMAND} -E chdir ${example_dir}
          $<TARGET_FILE:talvorik> talvorik.cfg ${TALVORIK_EXAMPLE_LEVEL}
  COMMAND ${ICONV} -f CP437 -t UTF-8 ${example_dir}/screens/MAIN${TALVORIK_EXAMPLE_LEVEL}.CLR
  COMMAND ${CMAKE_COMMAND} -E echo "Screens of level ${TALVORIK_EXAMPLE_LEVEL} written to ${example_dir}/screens"
  DEPENDS talvorik
  USES_TERMINAL
  VERBATIM)
