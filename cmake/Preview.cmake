# Pictures of the example's colour screens, drawn by ansilove (Debian package
# ansilove), which reads code page 437 ANSI screens directly:
#
#   cmake --build --preset default --target preview
#
# runs the example (cmake/Example.cmake) and writes one PNG for every colour
# screen it generated into build/<preset>/preview/. The target exists only
# when ansilove is found; nothing else needs it. doc/main-menu.png, the
# picture in the README, is preview/MAIN20.png of the default level 20.
#
#   cmake --build --preset default --target html-preview
#
# writes the example's HTML pages with talvorik-view into
# build/<preset>/preview-html/ and a screenshot of the main menu's page, taken
# by headless Chromium (Debian package chromium), as main-menu-html.png
# beside them: doc/main-menu-html.png in the README, of level 20 like the
# ansilove picture. It exists only when
# chromium is found.
talvorik_optional_part(HTML_PREVIEW WHAT "the html-preview target"
  TOOLS chromium=chromium)
if(TALVORIK_HAVE_HTML_PREVIEW)
  set(html_preview_dir ${CMAKE_BINARY_DIR}/preview-html)
  add_custom_target(html-preview
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${html_preview_dir}
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_SOURCE_DIR}/examples
            $<TARGET_FILE:talvorik-view> --html ${html_preview_dir} talvorik.cfg 20
    # As root the browser's sandbox cannot start; the pages hold no script.
    COMMAND ${CHROMIUM} --headless --no-sandbox --disable-gpu --hide-scrollbars
            --user-data-dir=${html_preview_dir}/profile --window-size=800,330
            --screenshot=${html_preview_dir}/main-menu-html.png
            file://${html_preview_dir}/main.html
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${html_preview_dir}/profile
    COMMENT "Writing the example's HTML pages and a screenshot of the main menu's"
    DEPENDS talvorik-view
    VERBATIM)
endif()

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
