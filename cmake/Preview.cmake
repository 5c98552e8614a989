# Pictures of the example's colour screens, drawn by ansilove (Debian package
# ansilove), which reads code page 437 ANSI screens directly:
#
#   cmake --build --preset default --target preview
#
# runs the example (cmake/Example.cmake) and writes one PNG for every colour
# screen it generated into build/<preset>/preview/. The target exists only
# when ansilove is found; nothing else needs it. doc/main-menu.png, the
# picture in the README, is preview/MAIN20.png of the default level 20.
talvorik_optional_part(PREVIEW WHAT "the preview target and the test of the README's picture"
  TOOLS ansilove=ansilove)
if(NOT TALVORIK_HAVE_PREVIEW)
  return()
endif()
set(preview_dir ${CMAKE_BINARY_DIR}/preview)
add_custom_target(preview
  COMMAND ${CMAKE_COMMAND} -DANSILOVE=${ANSILOVE}
          -DSCREENS=${CMAKE_BINARY_DIR}/example/screens -DPICTURES=${preview_dir}
          -P ${CMAKE_CURRENT_LIST_DIR}/preview_screens.cmake
  COMMENT "Drawing the example's colour screens with ansilove"
  VERBATIM)
add_dependencies(preview example)
